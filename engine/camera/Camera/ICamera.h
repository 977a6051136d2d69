#pragma once

#include <cstdint>

#include "engine/core/Node/INode.h"
#include "platform/math/Types.h"

namespace Tamber {

// A camera: a scene node whose position and yaw-pitch-roll rotation make a
// left-handed view matrix, with a perspective or orthographic projection and
// a conservative box-in-frustum test. Of the node slots, the pose setters
// rebuild the view; the box and scale are zero, the camera is always enabled
// and never visible, and its offset is (0, 0, 0). Setters return 1.
class tbICamera : public tbINode {
public:
    // Perspective mode, direction (0, 0, 1), up (0, 1, 0), flag 0, mode 1,
    // orthographic size 5 x 5; rebuilds orientation, view and projection;
    // becomes the active camera when the camera manager has none.
    virtual int Initialize() = 0;
    // Does nothing.
    virtual int Refresh() = 0;
    // (yaw, pitch, roll) in radians; rebuilds the orientation and the view.
    virtual int SetRotation(const platform::math::Vec3& rotation) = 0;
    virtual int SetCameraMode(int mode) = 0;
    // Perspective mode; rebuilds the projection. `fieldOfView` is vertical,
    // in radians; `aspect` is width over height.
    virtual int SetPerspective(float fieldOfView, float aspect, float nearPlane, float farPlane) = 0;
    // Orthographic mode; rebuilds the projection. The frustum test still
    // uses the slopes of the field of view.
    virtual int SetOrthographic(float width, float height, float nearPlane, float farPlane) = 0;
    virtual int SetCameraFlag(std::uint8_t flag) = 0;
    virtual int SetNearPlane(float nearPlane) = 0;
    virtual float GetNearPlane() const = 0;
    virtual int SetFarPlane(float farPlane) = 0;
    virtual float GetFarPlane() const = 0;
    virtual const platform::math::Vec3& GetRotation() const = 0;
    // Setting a matrix directly changes neither the pose nor the camera frame
    // the frustum test uses.
    virtual int SetViewMatrix(const platform::math::Matrix& view) = 0;
    virtual const platform::math::Matrix& GetViewMatrix() const = 0;
    virtual int SetProjectionMatrix(const platform::math::Matrix& projection) = 0;
    virtual const platform::math::Matrix& GetProjectionMatrix() const = 0;
    // Whether the box can be seen. Conservative: false only when no corner is
    // inside and all eight lie beyond one plane.
    virtual bool IsBoxInFrustum(const platform::math::Box& box) const = 0;
    virtual float GetFieldOfView() const = 0;
    virtual int SetFieldOfView(float fieldOfView) = 0;
    virtual float GetAspectRatio() const = 0;
    virtual int SetAspectRatio(float aspect) = 0;
    // 0 perspective, 1 orthographic.
    virtual std::uint8_t GetProjectionMode() const = 0;
};

}  // namespace Tamber
