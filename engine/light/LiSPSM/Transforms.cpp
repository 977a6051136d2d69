/*
 * Builds the 4x4 double matrices for the shadow library: view, translation, scale, axis swap,
 * perspective and box fit. Every function depends on its arguments alone and returns a new matrix,
 * so calls can come in any order. Elements lie column by column for column vectors, which puts a
 * translation in e[12] to e[14]. LookAt and ScaleTranslateToFit replace degenerate directions and
 * boxes with a usable default.
 */
#include "engine/light/LiSPSM/Transforms.h"

#include <cmath>

namespace Tamber::Light::LiSPSM {

namespace {

// tan(120 degrees) is -cot(30 degrees): the 60-degree vertical field of view.
constexpr double kEyeFieldAngle = 2.094395088214827;

// The unit axis along the smallest component of `direction`: the axis
// furthest from parallel to it.
Vector3d LeastAlignedAxis(const Vector3d& direction) {
    const double ax = std::abs(direction.x);
    const double ay = std::abs(direction.y);
    const double az = std::abs(direction.z);
    // Ties go to x first, then y: (0, 0, -1) has x and y both 0 and gives the x axis.
    if (ax <= ay && ax <= az) {
        return {1.0, 0.0, 0.0};
    }
    if (ay <= az) {
        return {0.0, 1.0, 0.0};
    }
    return {0.0, 0.0, 1.0};
}

// One fitted axis: element scale and translation for [min, max] -> [-1, 1].
void FitAxis(double min, double max, double& scale, double& offset) {
    const double extent = max - min;
    // The last test catches an extent so tiny that 2 / extent overflows. For [2, 6] the scale is
    // 0.5 and the offset -2, so 2 goes to -1 and 6 to 1.
    if (extent > 0.0 && std::isfinite(extent) && std::isfinite(2.0 / extent)) {
        scale = 2.0 / extent;
        offset = -(max + min) / extent;
    } else {
        // Also taken when max lies below min. For [3, 3] the offset is -3, which moves the box to
        // 0 at its own size.
        scale = 1.0;
        offset = -(max + min) * 0.5;
    }
}

}  // namespace

bool AreParallel(const Vector3d& a, const Vector3d& b) {
    // Written as a negated >= so that a NaN length also counts as parallel. A zero vector
    // normalises to zero and gives length 0.
    return !(Math::Length(Math::Cross(Math::Normalize(a), Math::Normalize(b))) >= kParallelTolerance);
}

Matrix4d LookAt(const Vector3d& eye, const Vector3d& direction, const Vector3d& up) {
    Vector3d d = Math::Normalize(direction);
    if (d == Vector3d{}) {
        d = {0.0, 0.0, -1.0};
    }
    Vector3d upUnit = Math::Normalize(up);
    // A zero `up` ends here too, since AreParallel reports it as parallel.
    if (AreParallel(d, upUnit)) {
        upUnit = LeastAlignedAxis(d);
    }
    const Vector3d s = Math::Normalize(Math::Cross(d, upUnit));
    const Vector3d u = Math::Normalize(Math::Cross(s, d));
    Matrix4d m;
    m.e[0] = s.x;
    m.e[4] = s.y;
    m.e[8] = s.z;
    m.e[1] = u.x;
    m.e[5] = u.y;
    m.e[9] = u.z;
    m.e[2] = -d.x;
    m.e[6] = -d.y;
    m.e[10] = -d.z;
    m.e[12] = -Math::Dot(s, eye);
    m.e[13] = -Math::Dot(u, eye);
    // The third row is -d, so its translation -(-d . eye) becomes positive.
    m.e[14] = Math::Dot(d, eye);
    m.e[15] = 1.0;
    return m;
}

Matrix4d Translation(const Vector3d& offset) {
    Matrix4d m = Matrix4d::Identity();
    m.e[12] = offset.x;
    m.e[13] = offset.y;
    m.e[14] = offset.z;
    return m;
}

Matrix4d Scaling(double x, double y, double z) {
    Matrix4d m = Matrix4d::Identity();
    m.e[0] = x;
    m.e[5] = y;
    m.e[10] = z;
    return m;
}

Matrix4d LightToUpRotation() {
    Matrix4d m;
    m(0, 0) = 1.0;
    m(1, 2) = -1.0;
    m(2, 1) = 1.0;
    m(3, 3) = 1.0;
    return m;
}

Matrix4d UpToLightRotation() {
    Matrix4d m;
    m(0, 0) = 1.0;
    m(1, 2) = 1.0;
    m(2, 1) = -1.0;
    m(3, 3) = 1.0;
    return m;
}

Matrix4d EyeProjection(int width, int height, double nearDistance, double farDistance) {
    const double f = -std::tan(kEyeFieldAngle);
    const double aspect = static_cast<double>(width) / static_cast<double>(height);
    const double n = nearDistance;
    const double far = farDistance;
    Matrix4d m;
    m.e[0] = f / aspect;
    m.e[5] = f;
    // Depth maps to [-1, 1] after the divide by w = -z. With n = 1 and far = 3, e[10] is -2 and
    // e[14] is -3: z = -1 gives -1 / 1 and z = -3 gives 3 / 3. The two distances must differ.
    m.e[10] = (far + n) / (n - far);
    m.e[11] = -1.0;
    m.e[14] = 2.0 * far * n / (n - far);
    return m;
}

Matrix4d UnitFrustum(double n, double d) {
    // n - far is -d, so d must not be zero. At z = -n, w is n and cancels the factor n in e[0] and
    // e[5], leaving x and y unchanged.
    const double far = n + d;
    Matrix4d m;
    m.e[0] = n;
    m.e[5] = n;
    m.e[10] = (2.0 * n + d) / (n - far);
    m.e[11] = -1.0;
    m.e[14] = 2.0 * n * far / (n - far);
    m.e[15] = 0.0;
    return m;
}

Matrix4d ScaleTranslateToFit(const Box& bounds) {
    Matrix4d m = Matrix4d::Identity();
    FitAxis(bounds.min.x, bounds.max.x, m.e[0], m.e[12]);
    FitAxis(bounds.min.y, bounds.max.y, m.e[5], m.e[13]);
    FitAxis(bounds.min.z, bounds.max.z, m.e[10], m.e[14]);
    return m;
}

}  // namespace Tamber::Light::LiSPSM
