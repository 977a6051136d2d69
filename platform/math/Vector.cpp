#include "platform/math/Vector.h"

#include <cmath>

namespace platform::math {

float Length(const Vec2& v) {
    return std::sqrt(Dot(v, v));
}

float Length(const Vec3& v) {
    return std::sqrt(LengthSquared(v));
}

Vec3 Normalize(const Vec3& v) {
    const float length = Length(v);
    if (length == 0.0f) {
        return {};
    }
    return {v.x / length, v.y / length, v.z / length};
}

Vec3 TransformCoord(const Vec3& v, const Matrix& m) {
    const Vec4 p = Transform(v, m);
    return {p.x / p.w, p.y / p.w, p.z / p.w};
}

Vec3 TransformNormal(const Vec3& v, const Matrix& m) {
    const auto& r = m.m;
    return {v.x * r[0][0] + v.y * r[1][0] + v.z * r[2][0], v.x * r[0][1] + v.y * r[1][1] + v.z * r[2][1],
            v.x * r[0][2] + v.y * r[1][2] + v.z * r[2][2]};
}

Vec4 Transform(const Vec3& v, const Matrix& m) {
    return Transform(Vec4{v.x, v.y, v.z, 1.0f}, m);
}

float Length(const Vec4& v) {
    return std::sqrt(Dot(v, v));
}

Vec4 Normalize(const Vec4& v) {
    const float length = Length(v);
    if (length == 0.0f) {
        return {};
    }
    return {v.x / length, v.y / length, v.z / length, v.w / length};
}

Vec4 Transform(const Vec4& v, const Matrix& m) {
    const auto& r = m.m;
    Vec4 out;
    out.x = v.x * r[0][0] + v.y * r[1][0] + v.z * r[2][0] + v.w * r[3][0];
    out.y = v.x * r[0][1] + v.y * r[1][1] + v.z * r[2][1] + v.w * r[3][1];
    out.z = v.x * r[0][2] + v.y * r[1][2] + v.z * r[2][2] + v.w * r[3][2];
    out.w = v.x * r[0][3] + v.y * r[1][3] + v.z * r[2][3] + v.w * r[3][3];
    return out;
}

}  // namespace platform::math
