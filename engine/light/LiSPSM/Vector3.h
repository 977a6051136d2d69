#pragma once

#include <cmath>

namespace Tamber::Light::LiSPSM::Math {

// A point or direction of the shadow library (right-handed space).
template <typename T>
struct Vector3 {
    T x{};
    T y{};
    T z{};

    friend constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr Vector3 operator-(const Vector3& v) { return {-v.x, -v.y, -v.z}; }
    friend constexpr Vector3 operator*(const Vector3& v, T s) { return {v.x * s, v.y * s, v.z * s}; }
    friend constexpr Vector3 operator*(T s, const Vector3& v) { return {v.x * s, v.y * s, v.z * s}; }
    friend constexpr bool operator==(const Vector3& a, const Vector3& b) = default;
};

template <typename T>
constexpr T Dot(const Vector3<T>& a, const Vector3<T>& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

template <typename T>
constexpr Vector3<T> Cross(const Vector3<T>& a, const Vector3<T>& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

template <typename T>
T Length(const Vector3<T>& v) {
    return std::sqrt(Dot(v, v));
}

template <typename T>
bool IsFinite(const Vector3<T>& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// v / |v|. A vector whose length is zero or not finite gives the zero vector,
// never NaN; callers that need a direction test for that.
template <typename T>
Vector3<T> Normalize(const Vector3<T>& v) {
    const T length = Length(v);
    if (!(length > T(0)) || !std::isfinite(length)) {
        return {};
    }
    return {v.x / length, v.y / length, v.z / length};
}

}  // namespace Tamber::Light::LiSPSM::Math
