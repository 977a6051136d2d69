#include "engine/light/LiSPSM/ShadowScene.h"

#include <array>
#include <cmath>
#include <limits>

#include "engine/light/LiSPSM/Clipping.h"
#include "engine/light/LiSPSM/Settings.h"
#include "engine/light/LiSPSM/Transforms.h"

namespace Tamber::Light::LiSPSM {

Vector3d ShadowScene::ProjectedViewDirection(const Matrix4d& m) const {
    const Vector3d e = NearCameraPoint();
    Vector3d v = Math::TransformPoint(m, e + m_EyeViewDirection) - Math::TransformPoint(m, e);
    v.y = 0.0;
    return v;
}

Vector3d ShadowScene::NearPlanePoint(const Matrix4d& m, const Box& bounds) const {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Matrix4d inverse;
    if (!Math::Invert(m, inverse)) {
        return {nan, nan, nan};
    }
    const Vector3d e = NearCameraPoint();
    // The plane as (a, b, c, w) with a x + b y + c z + w = 0, carried into m
    // space by the inverse transpose.
    const Vector3d& n = m_EyeViewDirection;
    std::array<double, 4> plane =
        Math::Transform(Math::Transpose(inverse), std::array<double, 4>{n.x, n.y, n.z, -Math::Dot(n, e)});
    const double length = Math::Length(Vector3d{plane[0], plane[1], plane[2]});
    for (double& value : plane) {
        value /= length;
    }
    const Vector3d eInM = Math::TransformPoint(m, e);
    const double y = -(plane[0] * eInM.x + plane[2] * bounds.max.z + plane[3]) / plane[1];
    return {eInM.x, y, bounds.max.z};
}

double ShadowScene::OptimalNearDistance(const Matrix4d& m, const Box& bounds) const {
    Matrix4d inverse;
    if (!Math::Invert(m, inverse)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    const Vector3d z0 = NearPlanePoint(m, bounds);
    const Vector3d z1{z0.x, z0.y, bounds.min.z};
    const double z0e = Math::TransformPoint(m_EyeView, Math::TransformPoint(inverse, z0)).z;
    const double z1e = Math::TransformPoint(m_EyeView, Math::TransformPoint(inverse, z1)).z;
    const double d = std::abs(bounds.max.z - bounds.min.z);
    return d / (std::sqrt(z1e / z0e) - 1.0);
}

Matrix4d ShadowScene::LispsmPerspective(const PointList& volume, const Matrix4d& m) const {
    const Box bounds = BoundsOf(volume, m);
    const Vector3d e = Math::TransformPoint(m, NearCameraPoint());
    const SettingsValues& settings = CurrentSettingsValues();
    const double n =
        settings.useOptimalN != 0 ? OptimalNearDistance(m, bounds) : static_cast<double>(settings.fixedN);
    // Infinite n (equal eye depths) is the uniform shadow map; zero, negative
    // or NaN n (a zero depth range) has no usable warp either.
    if (!(n > 0.0) || !std::isfinite(n)) {
        return Matrix4d::Identity();
    }
    const double d = std::abs(bounds.max.z - bounds.min.z);
    const Vector3d centre{e.x, e.y, bounds.max.z + n};
    return Scaling(1.0, 1.0, -1.0) * UnitFrustum(n, d) * Translation(-centre);
}

Matrix4d ShadowScene::FitLightProjection(const PointList& volume, const Matrix4d& lightView,
                                         bool warp) const {
    // In this space the light looks along +y.
    Matrix4d projection = LightToUpRotation();
    const Vector3d viewInLight = ProjectedViewDirection(projection * lightView);
    // The projected view direction becomes -z, the warp's axis.
    projection = LookAt({}, viewInLight, {0.0, 1.0, 0.0}) * projection;
    if (warp) {
        projection = LispsmPerspective(volume, projection * lightView) * projection;
    }
    projection = ScaleTranslateToFit(BoundsOf(volume, projection * lightView)) * projection;
    projection = UpToLightRotation() * projection;
    return Scaling(1.0, 1.0, -1.0) * projection;
}

}  // namespace Tamber::Light::LiSPSM
