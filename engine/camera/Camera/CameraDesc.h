#pragma once

#include <string>
#include <utility>

#include "engine/core/Parameters/IParameters.h"
#include "platform/math/Types.h"

namespace Tamber::Camera {

// What a camera is made from: rotation is (yaw, pitch, roll) in radians, the
// field of view is vertical in radians, the aspect width over height.
struct tbDescCamera : tbDesc<tbDescCamera> {
    tbDescCamera() = default;
    explicit tbDescCamera(std::wstring cameraName) : tbDesc(std::move(cameraName)) {}

    platform::math::Vec3 position;
    platform::math::Vec3 rotation;
    float nearPlane = 1.0f;
    float farPlane = 1000.0f;
    float fieldOfView = 1.0471976f;
    float aspectRatio = 1.3333334f;
};

}  // namespace Tamber::Camera
