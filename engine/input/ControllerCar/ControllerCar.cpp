/*
 * Turns the sticks into a push and a facing for a physics body, one step per update. The shared
 * base gates the step, probes the ground and smooths the frame; added here are a throttle along
 * the smoothed forward and steering that depends on speed. The camera is placed before Drive, so
 * it shows the pose read at the start of the step.
 */
#include "engine/input/ControllerCar/ControllerCar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node/RequireDesc.h"
#include "engine/input/InputManager/InputState.h"
#include "engine/physics/Physics/IPhysics.h"
#include "platform/math/Vector.h"

namespace Tamber::Input {
namespace {

constexpr float kThrottleForce = 50.0f;
// The horizontal speed from which the whole steering input counts.
constexpr float kFullSteeringSpeed = 40.0f;

}  // namespace

tbControllerCar::tbControllerCar(const tbIParameters* desc) : tbControllerVehicle(desc) {
    RequireDesc<tbDescControllerCar>(desc, L"Controller constructor error");
}

int tbControllerCar::Update(std::uintptr_t) {
    if (!BeginStep()) {
        return 1;
    }
    FollowCamera();
    return Drive();
}

int tbControllerCar::Drive() {
    m_OnGround = 0;
    const tbInputState& state = InputState();
    m_Speed = kThrottleForce * Throttle() * state.Axes[1];

    ProbeGround();
    LiftOffGround();
    SmoothFrame();

    const platform::math::Vec3 velocity = m_ControlledBody->GetLinearVelocity();
    const float horizontalSpeed = std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
    // At a horizontal speed of 10 this is 0.25, so the stick counts a quarter; a standing car does
    // not turn.
    const float grip = std::min(horizontalSpeed / kFullSteeringSpeed, 1.0f);
    TurnSmoothedForward(grip * 2.0f * SignedStickAmount(state.Axes[2]));

    OrientBody(m_SmoothedForward, m_SmoothedUp);
    if (m_Speed != 0.0f) {
        m_ControlledBody->AddForce(m_SmoothedForward * m_Speed);
    }
    AddDrag();
    return 1;
}

}  // namespace Tamber::Input
