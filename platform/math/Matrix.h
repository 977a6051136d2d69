#pragma once

#include "platform/math/Types.h"

namespace platform::math {

// 4x4 matrices for row vectors (v' = v * M), left-handed. Composition reads
// left to right: Multiply(a, b) transforms by a first, then by b. Every
// operation returns a new value, so an output may be one of the inputs.

constexpr Matrix Identity() {
    return Matrix{};
}

// a * b.
Matrix Multiply(const Matrix& a, const Matrix& b);
Matrix Transpose(const Matrix& m);
float Determinant(const Matrix& m);
// Writes the inverse of m to `out` and returns true. When m is singular (its
// determinant is zero or the inverse would not be finite) returns false and
// leaves `out` and `*determinant` untouched. `out` may be m.
bool Inverse(const Matrix& m, Matrix& out, float* determinant = nullptr);

Matrix Translation(float x, float y, float z);
Matrix Translation(const Vec3& v);
Matrix Scaling(float x, float y, float z);
Matrix Scaling(const Vec3& v);

// Rotations by an angle in radians, clockwise when looking along the axis
// toward the origin (left-handed): RotationY(pi/2) turns +z into +x.
Matrix RotationX(float angle);
Matrix RotationY(float angle);
Matrix RotationZ(float angle);
// About `axis`, which is normalised first (a zero axis gives no rotation).
Matrix RotationAxis(const Vec3& axis, float angle);
// RotationZ(roll) * RotationX(pitch) * RotationY(yaw): roll first, yaw last.
Matrix RotationYawPitchRoll(float yaw, float pitch, float roll);
// The rotation of q; q is used as given, not normalised.
Matrix RotationQuaternion(const Quat& q);

// Left-handed view matrix at `eye` looking toward `at`: the view looks down +z
// with `up` as near +y as the view direction allows. An `up` along the view
// direction leaves the x and y axes zero (a singular matrix, never NaN).
Matrix LookAtLH(const Vec3& eye, const Vec3& at, const Vec3& up);
// Left-handed perspective projections to depth 0 (near) ... 1 (far); they set
// m[2][3] = 1 and m[3][3] = 0. `fovY` is the full vertical angle in radians.
Matrix PerspectiveFovLH(float fovY, float aspect, float zNear, float zFar);
// `width` and `height` of the view volume at the near plane.
Matrix PerspectiveLH(float width, float height, float zNear, float zFar);
// Left-handed orthographic projections to depth 0 ... 1.
Matrix OrthoLH(float width, float height, float zNear, float zFar);
Matrix OrthoOffCenterLH(float left, float right, float bottom, float top, float zNear, float zFar);

// Splits m = Scaling(scale) * RotationQuaternion(rotation) * Translation(translation).
// Returns false, leaving the outputs untouched, when a scale is zero.
bool Decompose(const Matrix& m, Vec3& scale, Quat& rotation, Vec3& translation);

inline Matrix operator*(const Matrix& a, const Matrix& b) {
    return Multiply(a, b);
}

}  // namespace platform::math
