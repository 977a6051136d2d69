/*
 * Holds the out-of-line vector operations: lengths taken as the root of Dot, and the 3x3 transform
 * of a direction.
 */
#include "platform/math/Vector.h"

#include <cmath>

namespace platform::math {

float Length(const Vec2& v) {
    return std::sqrt(Dot(v, v));
}

Vec3 TransformNormal(const Vec3& v, const Matrix& m) {
    const auto& r = m.m;
    return {v.x * r[0][0] + v.y * r[1][0] + v.z * r[2][0], v.x * r[0][1] + v.y * r[1][1] + v.z * r[2][1],
            v.x * r[0][2] + v.y * r[1][2] + v.z * r[2][2]};
}

float Length(const Vec4& v) {
    return std::sqrt(Dot(v, v));
}

Vec4 Normalize(const Vec4& v) {
    const float length = Length(v);
    if (length == 0.0f) {
        // Unlike a default Quat, a default Vec4 has w = 0, so this is the true zero vector.
        return {};
    }
    return {v.x / length, v.y / length, v.z / length, v.w / length};
}

}  // namespace platform::math
