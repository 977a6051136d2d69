/*
 * Turns a camera's pose and lens values into view and projection matrices and tests boxes against
 * its field of view. Rotation gives direction and up, these with the position give the view, and
 * the inverse of the view gives the world-space frame used for culling. The lens values give the
 * projection together with the side slopes and depth limits of the culling frustum. Setters store
 * a value and then rebuild what depends on it, so the order orientation, view, frame must be kept.
 * The box test reads only the frame, slopes and limits, never the matrices.
 */
#include "engine/camera/Camera/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera/CameraDesc.h"
#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/core/Helpers/MathHelpers.h"
#include "engine/core/Node/RequireDesc.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"

namespace Tamber::Camera {
namespace {

constexpr wchar_t kConstructorError[] = L"Camera constructor error";

}  // namespace

// The descriptor is checked in the base initializer, before any of it is read. The fields are
// copied before InitializeCamera, which builds the matrices from them and does not reset them.
tbCamera::tbCamera(const tbIParameters* desc)
    : tbProcess(&RequireDesc<tbDescCamera>(desc, kConstructorError)) {
    const tbDescCamera& record = RequireDesc<tbDescCamera>(desc, kConstructorError);
    m_Position = record.position;
    m_Rotation = record.rotation;
    m_NearPlane = record.nearPlane;
    m_FarPlane = record.farPlane;
    m_FieldOfView = record.fieldOfView;
    m_AspectRatio = record.aspectRatio;
    InitializeCamera();
}

tbCamera::~tbCamera() {
    // PeekInstance may return null, and then there is no manager to tell.
    if (tbCameraManager* manager = tbCameraManager::PeekInstance()) {
        manager->ForgetCamera(this);
    }
}

int tbCamera::Initialize() {
    InitializeCamera();
    return 1;
}

// Returns the camera to perspective mode and the default orthographic size, but keeps position,
// rotation, planes, field of view and aspect. Direction and up are then derived from the kept
// rotation.
void tbCamera::InitializeCamera() {
    m_ProjectionMode = 0;
    m_Direction = {0.0f, 0.0f, 1.0f};
    m_Up = {0.0f, 1.0f, 0.0f};
    m_CameraFlag = 0;
    m_CameraMode = 1;
    m_OrthoWidth = 5.0f;
    m_OrthoHeight = 5.0f;
    RebuildOrientation();
    RebuildView();
    RebuildProjection();
    tbCameraManager* manager = tbCameraManager::GetInstance();
    // Only fills an empty place: a camera made later does not displace the active one.
    if (manager->GetActiveCamera() == nullptr) {
        manager->SetActiveCamera(this);
    }
}

void tbCamera::RebuildOrientation() {
    AnglesToVectors(m_Rotation, m_Direction, m_Up);
}

void tbCamera::RebuildView() {
    m_View = platform::math::LookAtLH(m_Position, m_Position + m_Direction, m_Up);
    platform::math::Matrix frame;
    if (!platform::math::Inverse(m_View, frame)) {
        // A degenerate pose (up along the direction) keeps the last frame.
        return;
    }
    // The view takes world points into camera space, so its inverse holds the camera in world
    // space: rows 0 to 2 are the right, up and forward axes, row 3 is the eye.
    m_FrameRight = {frame.m[0][0], frame.m[0][1], frame.m[0][2]};
    m_FrameUp = {frame.m[1][0], frame.m[1][1], frame.m[1][2]};
    m_FrameForward = {frame.m[2][0], frame.m[2][1], frame.m[2][2]};
    m_FrameEye = {frame.m[3][0], frame.m[3][1], frame.m[3][2]};
}

void tbCamera::RebuildProjection() {
    if (m_ProjectionMode == 1) {
        m_Projection = platform::math::OrthoLH(m_OrthoWidth, m_OrthoHeight, m_NearPlane, m_FarPlane);
    } else {
        m_Projection =
            platform::math::PerspectiveFovLH(m_FieldOfView, m_AspectRatio, m_NearPlane, m_FarPlane);
    }
    // The culling frustum is deliberately wider than the drawn one. Its side
    // slope was chosen for 4:3; on a wider screen the drawn view's own side
    // slope (aspect x tan(half the field of view)) outgrows it, and the test
    // takes that instead so nothing at the screen's edges is culled.
    const float slope = std::tan(m_FieldOfView / 1.6f);
    m_HorizontalSlope = slope;
    if (m_AspectRatio > 4.0f / 3.0f) {
        // With a 60 degree field of view, slope is tan(37.5°) = 0.767. At 16:9 the drawn side
        // slope is 1.778 * tan(30°) = 1.026, so that is taken.
        m_HorizontalSlope = std::max(slope, m_AspectRatio * std::tan(m_FieldOfView / 2.0f));
    }
    m_VerticalSlope = m_AspectRatio * slope;
    // The depth limits are copied in both modes, so culling follows the planes of an orthographic
    // camera too.
    m_FrustumNear = m_NearPlane;
    m_FrustumFar = m_FarPlane;
}

// The view and the culling frame stay at the old position until the caller rebuilds the view.
void tbCamera::MoveAlongDirection(float step) {
    m_Position = m_Position + m_Direction * step;
}

int tbCamera::SetPosition(const platform::math::Vec3& position) {
    m_Position = position;
    RebuildView();
    return 1;
}

// A later SetRotation overwrites this direction, and the up vector with it.
int tbCamera::SetDirection(const platform::math::Vec3& direction) {
    m_Direction = direction;
    RebuildView();
    return 1;
}

int tbCamera::SetUp(const platform::math::Vec3& up) {
    m_Up = up;
    RebuildView();
    return 1;
}

int tbCamera::SetScale(const platform::math::Vec3& scale) {
    m_Scale = scale;
    return 1;
}

int tbCamera::SetRotation(const platform::math::Vec3& rotation) {
    m_Rotation = rotation;
    // Must come before the view, which looks along the direction computed here.
    RebuildOrientation();
    RebuildView();
    return 1;
}

int tbCamera::SetCameraMode(int mode) {
    m_CameraMode = mode;
    return 1;
}

int tbCamera::SetPerspective(float fieldOfView, float aspect, float nearPlane, float farPlane) {
    m_ProjectionMode = 0;
    m_FieldOfView = fieldOfView;
    m_AspectRatio = aspect;
    m_NearPlane = nearPlane;
    m_FarPlane = farPlane;
    RebuildProjection();
    return 1;
}

// Field of view and aspect keep their values, ready for the slopes and for a return to
// perspective.
int tbCamera::SetOrthographic(float width, float height, float nearPlane, float farPlane) {
    m_ProjectionMode = 1;
    m_OrthoWidth = width;
    m_OrthoHeight = height;
    m_NearPlane = nearPlane;
    m_FarPlane = farPlane;
    RebuildProjection();
    return 1;
}

int tbCamera::SetCameraFlag(std::uint8_t flag) {
    m_CameraFlag = flag;
    return 1;
}

int tbCamera::SetNearPlane(float nearPlane) {
    m_NearPlane = nearPlane;
    RebuildProjection();
    return 1;
}

int tbCamera::SetFarPlane(float farPlane) {
    m_FarPlane = farPlane;
    RebuildProjection();
    return 1;
}

// Lasts until the next pose setter, which rebuilds the view from position, direction and up.
int tbCamera::SetViewMatrix(const platform::math::Matrix& view) {
    m_View = view;
    return 1;
}

// Any later change to the lens values or planes replaces this matrix.
int tbCamera::SetProjectionMatrix(const platform::math::Matrix& projection) {
    m_Projection = projection;
    return 1;
}

int tbCamera::SetFieldOfView(float fieldOfView) {
    m_FieldOfView = fieldOfView;
    RebuildProjection();
    return 1;
}

int tbCamera::SetAspectRatio(float aspect) {
    m_AspectRatio = aspect;
    RebuildProjection();
    return 1;
}

bool tbCamera::IsBoxInFrustum(const platform::math::Box& box) const {
    // How many corners lie beyond each of the six limits: left, right,
    // bottom, top, near, far.
    int beyond[6] = {};
    // The three bits of the index pick min or max per axis: corner 5 is binary 101, so max x, min
    // y, max z.
    for (int corner = 0; corner < 8; ++corner) {
        const platform::math::Vec3 point{(corner & 1) != 0 ? box.max.x : box.min.x,
                                         (corner & 2) != 0 ? box.max.y : box.min.y,
                                         (corner & 4) != 0 ? box.max.z : box.min.z};
        const platform::math::Vec3 d = point - m_FrameEye;
        const float x = platform::math::Dot(d, m_FrameRight);
        const float y = platform::math::Dot(d, m_FrameUp);
        const float z = platform::math::Dot(d, m_FrameForward);
        bool insideX = false;
        // The limits widen with depth: with slope 1 and z = 10, x from -10 to 10 is inside, ends
        // included. Behind the camera z is negative and the limits cross, so at z = -5 a point
        // with x = 0 counts as beyond the left; with a positive near plane the near count still
        // rejects a box wholly behind.
        if (x < -m_HorizontalSlope * z) {
            ++beyond[0];
        } else if (x > m_HorizontalSlope * z) {
            ++beyond[1];
        } else {
            insideX = true;
        }
        bool insideY = false;
        if (y < -m_VerticalSlope * z) {
            ++beyond[2];
        } else if (y > m_VerticalSlope * z) {
            ++beyond[3];
        } else {
            insideY = true;
        }
        bool insideZ = false;
        if (z < m_FrustumNear) {
            ++beyond[4];
        } else if (z > m_FrustumFar) {
            ++beyond[5];
        } else {
            insideZ = true;
        }
        // One corner within all three ranges settles it, so the counts matter only when every
        // corner is outside.
        if (insideX && insideY && insideZ) {
            return true;
        }
    }
    for (int count : beyond) {
        // Eight means that one limit alone shuts out the whole box. Corners spread over several
        // limits, as with a large box around the camera, reach no count of 8 and the box is kept.
        if (count == 8) {
            return false;
        }
    }
    return true;
}

}  // namespace Tamber::Camera
