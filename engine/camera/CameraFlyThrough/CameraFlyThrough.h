#pragma once

#include <cstdint>

#include "engine/camera/Camera/Camera.h"
#include "engine/camera/CameraFlyThrough/ICameraFlyThrough.h"

namespace Tamber::Camera {

// The free mouse-look camera, made by the "tbCameraFlyThrough" creator. Its
// update runs on the camera manager's update: while the root is not paused
// and the camera is enabled, the look axes turn yaw and pitch by 0.1 per unit
// and frame, and the triggers move it 5 units a frame along its direction
// (the second trigger backwards, taking precedence).
class tbCameraFlyThrough : public tbICameraFlyThrough, public tbCamera {
public:
    // The camera's construction (which may make it the active camera), then
    // Initialize.
    explicit tbCameraFlyThrough(const tbIParameters* desc);

    // Rebuilds orientation, view and projection and subscribes the update to
    // the camera manager's Events::kUpdate; does not make the camera
    // active.
    int Initialize() override;
    int SetEnabled(std::uint8_t enabled) override;
    std::uint8_t IsEnabled() const override { return m_Enabled; }

    // One step of the controls (a delegate of the manager's event
    // Events::kUpdate).
    int Update(std::uintptr_t argument);

private:
    std::uint8_t m_Enabled = 1;
};

}  // namespace Tamber::Camera
