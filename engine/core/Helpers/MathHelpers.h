#pragma once

#include "platform/math/Types.h"

namespace Tamber {

// The engine's shared maths helpers over platform/math, with the engine's
// conventions: row vectors, left-handed, angles in radians, and an
// orientation given as yaw, pitch and roll turns (0, 0, 1) into its direction
// and (0, 1, 0) into its up vector through the yaw-pitch-roll rotation built
// with the roll negated. Outputs may be the same objects as inputs.

using platform::math::Box;
using platform::math::Matrix;
using platform::math::Quat;
using platform::math::Vec3;
using platform::math::Vec4;

// RotationZ(-roll) * RotationX(pitch) * RotationY(yaw).
void MatrixRotationYawPitchRoll(Matrix& out, float yaw, float pitch, float roll);
// Left-handed look-at; its inverse is the local-to-world matrix of the frame at
// `eye` facing `target` with `up`.
void MatrixLookAt(Matrix& out, const Vec3& eye, const Vec3& target, const Vec3& up);
// Left-handed orthographic projection.
void MatrixOrtho(Matrix& out, float width, float height, float nearPlane, float farPlane);
// The inverse of `matrix`; `out` may be `matrix`. A singular matrix leaves
// `out` untouched and returns false.
bool MatrixInverse(Matrix& out, const Matrix& matrix);
void MatrixTranslation(Matrix& out, const Vec3& vector);
void MatrixScaling(Matrix& out, const Vec3& vector);
// out = a * b: a point is transformed by a, then by b.
void MatrixMultiply(Matrix& out, const Matrix& a, const Matrix& b);
// Rotation by `angle` about `axis` (normalised first).
void MatrixRotationAxis(Matrix& out, const Vec3& axis, float angle);

// out = b + (a - b) t: the first argument is the end point (t = 1 gives a).
void LerpVector(const Vec3& a, const Vec3& b, Vec3& out, float t);
// Spherical interpolation from b (t = 0) to a (t = 1).
void SlerpQuaternion(const Quat& a, const Quat& b, Quat& out, float t);

// Direction transform (no translation), written back into `vector`.
void TransformNormal(Vec3& vector, const Matrix& matrix);
// The same, from `in` into `out`.
void TransformNormal(Vec3& out, const Vec3& in, const Matrix& matrix);
// Point transform with the perspective divide, written back into `vector`.
void TransformCoord(Vec3& vector, const Matrix& matrix);
// The same, from `in` into `out`.
void TransformCoord(Vec3& out, const Vec3& in, const Matrix& matrix);
// out = source / |source|; a zero source gives zero.
void NormalizeVector(Vec3& out, const Vec3& source);
void CopyMatrix(const Matrix& source, Matrix& destination);
// Per element: out = a (1 - t) + b t.
void LerpMatrix(const Matrix& a, const Matrix& b, Matrix& out, float t);
// out = a x b.
void CrossProduct(Vec3& out, const Vec3& a, const Vec3& b);
// out = vector * matrix (4-vector as a row); `out` may be `vector`.
void TransformVector4(const Vec4& vector, Vec4& out, const Matrix& matrix);
float DotProduct4(const Vec4& a, const Vec4& b);
float DotProduct(const Vec3& a, const Vec3& b);

// Whether the half-line from `origin` along `direction` meets the box
// [min, max]; an origin inside the box hits, a box behind the origin misses.
bool BoxBoundProbe(const Vec3& min, const Vec3& max, const Vec3& origin, const Vec3& direction);
// 1 when `outer` covers `inner` in x and z, each side allowed to overhang by
// `margin`; 0 otherwise. y is ignored.
int BoxContainsXZ(const Box& inner, const Box& outer, float margin);
// out = the axis-aligned box around the eight corners of `box` transformed by
// `matrix` as points.
void TransformBox(const Matrix& matrix, Box& out, const Box& box);

// angles = (yaw, pitch, roll): direction = (0, 0, 1) and up = (0, 1, 0)
// turned by the yaw-pitch-roll rotation with the roll negated.
void AnglesToVectors(const Vec3& angles, Vec3& direction, Vec3& up);
// The inverse of AnglesToVectors: yaw in (-pi, pi], pitch in [-pi/2, pi/2],
// roll in (-pi, pi]; AnglesToVectors of the result gives back `direction`
// (normalised) and `up` (orthogonalised). Returns 1.
int VectorsToAngles(Vec3& angles, const Vec3& direction, const Vec3& up);

// One step of `value` driven toward `target` by a speed that accelerates by
// `acceleration` per step up to `maximumSpeed` and brakes so as to stop on the
// target; within one step of the target the value lands on it with speed 0.
// An acceleration too small to change the speed (zero or negative included)
// does not brake. Returns 1.
int ApproachValue(float& speed, float& value, float target, float acceleration, float maximumSpeed);

}  // namespace Tamber
