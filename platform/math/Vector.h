#pragma once

#include <cmath>

#include "platform/math/Types.h"

namespace platform::math {

// Vector arithmetic in single precision. Every operation returns a new value
// and leaves its arguments alone, so an output may be one of the inputs.

constexpr Vec2 Add(const Vec2& a, const Vec2& b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vec2 Subtract(const Vec2& a, const Vec2& b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vec2 Scale(const Vec2& v, float s) {
    return {v.x * s, v.y * s};
}
constexpr float Dot(const Vec2& a, const Vec2& b) {
    return a.x * b.x + a.y * b.y;
}
float Length(const Vec2& v);

constexpr Vec3 Add(const Vec3& a, const Vec3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vec3 Subtract(const Vec3& a, const Vec3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vec3 Scale(const Vec3& v, float s) {
    return {v.x * s, v.y * s, v.z * s};
}
constexpr Vec3 Negate(const Vec3& v) {
    return {-v.x, -v.y, -v.z};
}
constexpr float Dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
constexpr Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr float LengthSquared(const Vec3& v) {
    return Dot(v, v);
}
inline float Length(const Vec3& v) {
    return std::sqrt(LengthSquared(v));
}
// Unit vector along v; the zero vector stays zero (never NaN).
inline Vec3 Normalize(const Vec3& v) {
    const float length = Length(v);
    if (length == 0.0f) {
        return {};
    }
    return {v.x / length, v.y / length, v.z / length};
}
// a + t (b - a): t = 0 gives a, t = 1 gives b.
constexpr Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)};
}
// Per-component minimum and maximum.
constexpr Vec3 Minimize(const Vec3& a, const Vec3& b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
}
constexpr Vec3 Maximize(const Vec3& a, const Vec3& b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
}

// The row vector v times m.
constexpr Vec4 Transform(const Vec4& v, const Matrix& m) {
    const auto& r = m.m;
    return {v.x * r[0][0] + v.y * r[1][0] + v.z * r[2][0] + v.w * r[3][0],
            v.x * r[0][1] + v.y * r[1][1] + v.z * r[2][1] + v.w * r[3][1],
            v.x * r[0][2] + v.y * r[1][2] + v.z * r[2][2] + v.w * r[3][2],
            v.x * r[0][3] + v.y * r[1][3] + v.z * r[2][3] + v.w * r[3][3]};
}
// The point (v, 1) times m, without the divide.
constexpr Vec4 Transform(const Vec3& v, const Matrix& m) {
    return Transform(Vec4{v.x, v.y, v.z, 1.0f}, m);
}
// The point (v, 1) times m, divided by the resulting w (no guard: w = 0
// gives infinities, as a point at infinity should).
constexpr Vec3 TransformCoord(const Vec3& v, const Matrix& m) {
    const Vec4 p = Transform(v, m);
    // Affine matrices give w = 1 exactly, and x / 1 is x: the divides would
    // change nothing and cost the most.
    if (p.w == 1.0f) {
        return {p.x, p.y, p.z};
    }
    return {p.x / p.w, p.y / p.w, p.z / p.w};
}
// The direction (v, 0) times m: the fourth row (translation) is ignored.
Vec3 TransformNormal(const Vec3& v, const Matrix& m);

constexpr Vec4 Add(const Vec4& a, const Vec4& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vec4 Subtract(const Vec4& a, const Vec4& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vec4 Scale(const Vec4& v, float s) {
    return {v.x * s, v.y * s, v.z * s, v.w * s};
}
constexpr float Dot(const Vec4& a, const Vec4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
float Length(const Vec4& v);
// Unit 4-vector along v; zero stays zero.
Vec4 Normalize(const Vec4& v);
constexpr Vec4 Lerp(const Vec4& a, const Vec4& b, float t) {
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z), a.w + t * (b.w - a.w)};
}

constexpr Vec3 operator+(const Vec3& a, const Vec3& b) {
    return Add(a, b);
}
constexpr Vec3 operator-(const Vec3& a, const Vec3& b) {
    return Subtract(a, b);
}
constexpr Vec3 operator-(const Vec3& v) {
    return Negate(v);
}
constexpr Vec3 operator*(const Vec3& v, float s) {
    return Scale(v, s);
}
constexpr Vec3 operator*(float s, const Vec3& v) {
    return Scale(v, s);
}
constexpr Vec4 operator+(const Vec4& a, const Vec4& b) {
    return Add(a, b);
}
constexpr Vec4 operator-(const Vec4& a, const Vec4& b) {
    return Subtract(a, b);
}
constexpr Vec4 operator*(const Vec4& v, float s) {
    return Scale(v, s);
}

}  // namespace platform::math
