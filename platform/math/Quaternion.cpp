/*
 * Builds, combines and interpolates rotation quaternions. Yaw, pitch and roll become three axis
 * rotations chained through Multiply, whose first argument acts first. Multiply, QuatFromMatrix
 * and Slerp do not normalise what they return, so a unit result depends on unit or orthonormal
 * input.
 */
#include "platform/math/Quaternion.h"

#include <cmath>

#include "platform/math/Vector.h"

namespace platform::math {

float Length(const Quat& q) {
    return std::sqrt(Dot(q, q));
}

Quat Normalize(const Quat& q) {
    const float length = Length(q);
    if (length == 0.0f) {
        // The four zeros must be spelled out: a default Quat has w = 1, so returning {} would turn
        // the zero quaternion into the identity.
        return {0.0f, 0.0f, 0.0f, 0.0f};
    }
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

Quat Multiply(const Quat& a, const Quat& b) {
    // The Hamilton product b a: with row vectors the rotation applied first
    // stands on the right.
    return {b.w * a.x + b.x * a.w + b.y * a.z - b.z * a.y, b.w * a.y - b.x * a.z + b.y * a.w + b.z * a.x,
            b.w * a.z + b.x * a.y - b.y * a.x + b.z * a.w, b.w * a.w - b.x * a.x - b.y * a.y - b.z * a.z};
}

Quat QuatFromAxisAngle(const Vec3& axis, float angle) {
    const Vec3 n = Normalize(axis);
    // A zero axis stays zero after Normalize, so the result is then (0, 0, 0, cos(angle / 2)),
    // which is generally not of unit length.
    const float s = std::sin(angle * 0.5f);
    return {n.x * s, n.y * s, n.z * s, std::cos(angle * 0.5f)};
}

Quat QuatFromYawPitchRoll(float yaw, float pitch, float roll) {
    const Quat qRoll = QuatFromAxisAngle({0.0f, 0.0f, 1.0f}, roll);
    const Quat qPitch = QuatFromAxisAngle({1.0f, 0.0f, 0.0f}, pitch);
    const Quat qYaw = QuatFromAxisAngle({0.0f, 1.0f, 0.0f}, yaw);
    return Multiply(Multiply(qRoll, qPitch), qYaw);
}

Quat QuatFromMatrix(const Matrix& matrix) {
    const auto& m = matrix.m;
    const float trace = m[0][0] + m[1][1] + m[2][2];
    Quat q;
    // For a rotation the trace is 4w² - 1, so root is 2w and k is 1 / (4w); the identity has trace
    // 3, root 2 and w 1.
    if (trace > 0.0f) {
        const float root = std::sqrt(trace + 1.0f);
        const float k = 0.5f / root;
        q.w = 0.5f * root;
        q.x = (m[1][2] - m[2][1]) * k;
        q.y = (m[2][0] - m[0][2]) * k;
        q.z = (m[0][1] - m[1][0]) * k;
    } else if (m[0][0] >= m[1][1] && m[0][0] >= m[2][2]) {
        // Here root is 2x. A half turn about x has the diagonal 1, -1, -1, so root = 2, x = 1 and
        // w = 0, where dividing by w would fail.
        const float root = std::sqrt(1.0f + m[0][0] - m[1][1] - m[2][2]);
        const float k = 0.5f / root;
        q.x = 0.5f * root;
        q.y = (m[0][1] + m[1][0]) * k;
        q.z = (m[0][2] + m[2][0]) * k;
        q.w = (m[1][2] - m[2][1]) * k;
    } else if (m[1][1] >= m[2][2]) {
        const float root = std::sqrt(1.0f + m[1][1] - m[0][0] - m[2][2]);
        const float k = 0.5f / root;
        q.y = 0.5f * root;
        q.x = (m[0][1] + m[1][0]) * k;
        q.z = (m[1][2] + m[2][1]) * k;
        q.w = (m[2][0] - m[0][2]) * k;
    } else {
        const float root = std::sqrt(1.0f + m[2][2] - m[0][0] - m[1][1]);
        const float k = 0.5f / root;
        q.z = 0.5f * root;
        q.x = (m[0][2] + m[2][0]) * k;
        q.y = (m[1][2] + m[2][1]) * k;
        q.w = (m[0][1] - m[1][0]) * k;
    }
    return q;
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
    float cosine = Dot(a, b);
    Quat end = b;
    if (cosine < 0.0f) {
        cosine = -cosine;
        end = {-b.x, -b.y, -b.z, -b.w};
    }
    float wa = 1.0f - t;
    float wb = t;
    // Close inputs: sin(theta) vanishes, and linear weights are as good.
    if (1.0f - cosine > 1e-5f) {
        // The test above also keeps a cosine that rounding pushed past 1 away from acos, which
        // would return NaN.
        const float theta = std::acos(cosine);
        const float sine = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / sine;
        wb = std::sin(t * theta) / sine;
    }
    return {wa * a.x + wb * end.x, wa * a.y + wb * end.y, wa * a.z + wb * end.z, wa * a.w + wb * end.w};
}

}  // namespace platform::math
