#pragma once

#include "platform/math/Types.h"

namespace platform::math {

// Rotation quaternions (x, y, z, w), w the scalar part; Quat{} is the
// identity. They agree with the matrices of Matrix.h:
// RotationQuaternion(Multiply(a, b)) == RotationQuaternion(a) * RotationQuaternion(b).

constexpr float Dot(const Quat& a, const Quat& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
float Length(const Quat& q);
// Unit quaternion along q; the zero quaternion stays zero.
Quat Normalize(const Quat& q);
constexpr Quat Conjugate(const Quat& q) {
    return {-q.x, -q.y, -q.z, q.w};
}
// The rotation a followed by the rotation b.
Quat Multiply(const Quat& a, const Quat& b);

// About `axis` (normalised first) by `angle` radians, turning as RotationAxis does.
Quat QuatFromAxisAngle(const Vec3& axis, float angle);
// The rotation of RotationYawPitchRoll(yaw, pitch, roll).
Quat QuatFromYawPitchRoll(float yaw, float pitch, float roll);
// The rotation of the upper 3x3 of m (assumed orthonormal). The branch on w is
// taken only when the diagonal sum is strictly positive; otherwise the largest
// diagonal element picks the component computed first.
Quat QuatFromMatrix(const Matrix& m);

// Spherical interpolation from a (t = 0) to b (t = 1) along the shorter arc:
// b is negated when Dot(a, b) < 0. Nearly equal inputs interpolate linearly.
// The result is not renormalised.
Quat Slerp(const Quat& a, const Quat& b, float t);

}  // namespace platform::math
