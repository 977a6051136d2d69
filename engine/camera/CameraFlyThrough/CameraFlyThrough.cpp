/*
 * Steers a camera from polled look axes and triggers. Construction builds orientation, view and
 * projection, then subscribes Update to the camera manager's update event. From then on, each
 * unpaused frame with the camera enabled reads the controls, turns, moves and refreshes the view,
 * leaving the projection as it was.
 */
#include "engine/camera/CameraFlyThrough/CameraFlyThrough.h"

#include <numbers>

#include "engine/camera/CameraFlyThrough/FlyThroughInput.h"
#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/core/Root/Tamber.h"

namespace Tamber::Camera {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// One turn at most is taken off or added, as the controls move little per frame.
float WrapOnce(float angle) {
    // An angle of exactly one turn is left alone; -0.1 becomes about 6.183.
    if (angle > kTwoPi) {
        return angle - kTwoPi;
    }
    if (angle < 0.0f) {
        return angle + kTwoPi;
    }
    return angle;
}

}  // namespace

tbCameraFlyThrough::tbCameraFlyThrough(const tbIParameters* desc) : tbCamera(desc) {
    Initialize();
}

int tbCameraFlyThrough::Initialize() {
    RebuildOrientation();
    RebuildView();
    RebuildProjection();
    tbCameraManager::GetInstance()->Subscribe(
        Events::kUpdate, MakeDelegate(this, &tbCameraFlyThrough::Update), static_cast<tbProcess*>(this));
    return 1;
}

int tbCameraFlyThrough::SetEnabled(std::uint8_t enabled) {
    m_Enabled = enabled;
    return 1;
}

int tbCameraFlyThrough::Update(std::uintptr_t) {
    ::Tamber::Tamber* root = ::Tamber::Tamber::GetInstance();
    if (root->IsPaused() || m_Enabled == 0) {
        return 1;
    }
    const float scale = root->GetFrameScale();
    const tbFlyThroughInput input = ReadFlyThroughInput();
    platform::math::Vec3& rotation = Rotation();
    // Rotation() gives a reference, so these lines edit the camera's own angles in place.
    rotation.x += 0.1f * scale * input.secondAxis;
    rotation.y += 0.1f * scale * input.thirdAxis;
    rotation.x = WrapOnce(rotation.x);
    rotation.y = WrapOnce(rotation.y);
    rotation.z = WrapOnce(rotation.z);
    // Orientation is rebuilt before the move so the step follows the direction just turned to; the
    // view comes last because it depends on both.
    RebuildOrientation();
    float step = 0.0f;
    // With both triggers held the second wins: at scale 1 the step is -5, not 0.
    if (input.secondTrigger != 0.0f) {
        step = -5.0f * scale;
    } else if (input.firstTrigger != 0.0f) {
        step = 5.0f * scale;
    }
    MoveAlongDirection(step);
    RebuildView();
    return 1;
}

}  // namespace Tamber::Camera
