#pragma once

#include <cstdint>
#include <string>

#include "engine/camera/Camera/ICamera.h"
#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "platform/math/Types.h"

namespace Tamber {
class tbIParameters;
}

namespace Tamber::Camera {

// The camera, made by the "tbCamera" creator from a tbDescCamera. A camera
// that is the camera manager's active camera clears it when it is destroyed.
class tbCamera : public tbICamera, public tbProcess, public tbEventManager {
public:
    // Copies name, position, rotation, planes, field of view and aspect from
    // the Desc, then runs Initialize. A null Desc (or one of another kind) is
    // fatal: "Camera constructor error".
    explicit tbCamera(const tbIParameters* desc);
    ~tbCamera() override;

    const std::wstring& GetName() const override { return tbProcess::GetName(); }
    int UpdateTransform() override { return 1; }
    tbIEventManager* GetEventManager() override { return this; }
    const platform::math::Box& GetBoundingBox() const override { return m_BoundingBox; }
    platform::math::Vec3 GetPosition() const override { return m_Position; }
    int SetPosition(const platform::math::Vec3& position) override;
    const platform::math::Vec3& GetDirection() const override { return m_Direction; }
    // Rebuilds the view; the rotation stays as it was.
    int SetDirection(const platform::math::Vec3& direction) override;
    const platform::math::Vec3& GetUp() const override { return m_Up; }
    int SetUp(const platform::math::Vec3& up) override;
    const platform::math::Vec3& GetScale() const override { return m_Scale; }
    int SetScale(const platform::math::Vec3& scale) override;
    int GetEnabled() const override { return 1; }
    int SetEnabled(int) override { return 1; }
    int GetVisible() const override { return 0; }
    int SetVisible(int) override { return 1; }
    platform::math::Vec3 GetOffset() const override { return {}; }
    int SetOffset(const platform::math::Vec3&) override { return 1; }

    int Initialize() override;
    int Refresh() override { return 1; }
    int SetRotation(const platform::math::Vec3& rotation) override;
    int SetCameraMode(int mode) override;
    int SetPerspective(float fieldOfView, float aspect, float nearPlane, float farPlane) override;
    int SetOrthographic(float width, float height, float nearPlane, float farPlane) override;
    int SetCameraFlag(std::uint8_t flag) override;
    int SetNearPlane(float nearPlane) override;
    float GetNearPlane() const override { return m_NearPlane; }
    int SetFarPlane(float farPlane) override;
    float GetFarPlane() const override { return m_FarPlane; }
    const platform::math::Vec3& GetRotation() const override { return m_Rotation; }
    int SetViewMatrix(const platform::math::Matrix& view) override;
    const platform::math::Matrix& GetViewMatrix() const override { return m_View; }
    int SetProjectionMatrix(const platform::math::Matrix& projection) override;
    const platform::math::Matrix& GetProjectionMatrix() const override { return m_Projection; }
    bool IsBoxInFrustum(const platform::math::Box& box) const override;
    float GetFieldOfView() const override { return m_FieldOfView; }
    int SetFieldOfView(float fieldOfView) override;
    float GetAspectRatio() const override { return m_AspectRatio; }
    int SetAspectRatio(float aspect) override;
    std::uint8_t GetProjectionMode() const override { return m_ProjectionMode; }

    // Stored values nothing else reads, and the frame and slopes the frustum
    // test uses.
    int GetCameraMode() const { return m_CameraMode; }
    std::uint8_t GetCameraFlag() const { return m_CameraFlag; }
    const platform::math::Vec3& GetFrameEye() const { return m_FrameEye; }
    const platform::math::Vec3& GetFrameForward() const { return m_FrameForward; }
    const platform::math::Vec3& GetFrameRight() const { return m_FrameRight; }
    const platform::math::Vec3& GetFrameUp() const { return m_FrameUp; }
    float GetHorizontalSlope() const { return m_HorizontalSlope; }
    float GetVerticalSlope() const { return m_VerticalSlope; }

protected:
    // Direction and up from the rotation (the roll enters negated).
    void RebuildOrientation();
    // Look-at from the pose, then the camera frame from its inverse.
    void RebuildView();
    // The projection of the current mode, then the frustum slopes.
    void RebuildProjection();
    // Moves the position by `step` along the direction; does not rebuild.
    void MoveAlongDirection(float step);
    platform::math::Vec3& Rotation() { return m_Rotation; }

private:
    // Initialize without the virtual dispatch, for the constructor.
    void InitializeCamera();

    platform::math::Vec3 m_Position;
    platform::math::Vec3 m_Direction{0.0f, 0.0f, 1.0f};
    platform::math::Vec3 m_Up{0.0f, 1.0f, 0.0f};
    platform::math::Vec3 m_Rotation;
    int m_CameraMode = 0;
    float m_FieldOfView = 0.0f;
    float m_AspectRatio = 0.0f;
    float m_NearPlane = 0.0f;
    float m_FarPlane = 0.0f;
    float m_OrthoWidth = 0.0f;
    float m_OrthoHeight = 0.0f;
    std::uint8_t m_ProjectionMode = 0;
    platform::math::Matrix m_View;
    platform::math::Matrix m_Projection;
    std::uint8_t m_CameraFlag = 0;
    platform::math::Vec3 m_FrameEye;
    platform::math::Vec3 m_FrameForward;
    platform::math::Vec3 m_FrameRight;
    platform::math::Vec3 m_FrameUp;
    float m_HorizontalSlope = 0.0f;
    float m_VerticalSlope = 0.0f;
    float m_FrustumNear = 0.0f;
    float m_FrustumFar = 0.0f;
    platform::math::Box m_BoundingBox{};
    platform::math::Vec3 m_Scale{};
};

}  // namespace Tamber::Camera
