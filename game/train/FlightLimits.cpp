#include "game/train/FlightLimits.h"

#include "engine/input/Controller/IController.h"
#include "engine/input/ControllerGlider/IControllerGlider.h"
#include "game/core/Game.h"
#include "platform/math/Vector.h"

namespace Tamber {
namespace {

// Feet per frame step a crashed car may move for each unit of the factor.
constexpr float kBodySpeedFactor = 10.0f;

}  // namespace

Input::tbIControllerGlider* GliderOf(const tbGame& game) {
    return dynamic_cast<Input::tbIControllerGlider*>(game.m_GliderController);
}

bool ClampBodyVelocity(platform::math::Vec3& velocity, float factor, float frameScale) {
    const float limit = factor * kBodySpeedFactor / frameScale;
    const float speed = platform::math::Length(velocity);
    if (speed <= limit) {
        return false;
    }
    velocity = velocity * (limit / speed);
    return true;
}

}  // namespace Tamber
