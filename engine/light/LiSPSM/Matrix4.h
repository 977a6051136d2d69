#pragma once

#include <array>
#include <cmath>
#include <utility>

#include "engine/light/LiSPSM/Vector3.h"

namespace Tamber::Light::LiSPSM::Math {

// A 4x4 matrix for column vectors, stored column-major: element (row, column)
// sits at index column * 4 + row. A product a * b transforms by b first.
template <typename T>
struct Matrix4 {
    std::array<T, 16> e{};

    static constexpr Matrix4 Identity() {
        Matrix4 m;
        m.e[0] = m.e[5] = m.e[10] = m.e[15] = T(1);
        return m;
    }

    constexpr T& operator()(int row, int column) { return e[column * 4 + row]; }
    constexpr T operator()(int row, int column) const { return e[column * 4 + row]; }

    friend constexpr bool operator==(const Matrix4& a, const Matrix4& b) = default;
};

template <typename T>
constexpr Matrix4<T> operator*(const Matrix4<T>& a, const Matrix4<T>& b) {
    Matrix4<T> r;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            T sum = T(0);
            for (int k = 0; k < 4; ++k) {
                sum += a(row, k) * b(k, column);
            }
            r(row, column) = sum;
        }
    }
    return r;
}

template <typename T>
constexpr Matrix4<T> Transpose(const Matrix4<T>& m) {
    Matrix4<T> r;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            r(row, column) = m(column, row);
        }
    }
    return r;
}

// m * (x, y, z, 1), divided by the resulting w (no guard: a point on the
// projection centre's plane gives infinities).
template <typename T>
constexpr Vector3<T> TransformPoint(const Matrix4<T>& m, const Vector3<T>& p) {
    const T x = m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3);
    const T y = m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3);
    const T z = m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3);
    const T w = m(3, 0) * p.x + m(3, 1) * p.y + m(3, 2) * p.z + m(3, 3);
    return {x / w, y / w, z / w};
}

// m * v for a homogeneous 4-vector.
template <typename T>
constexpr std::array<T, 4> Transform(const Matrix4<T>& m, const std::array<T, 4>& v) {
    std::array<T, 4> r{};
    for (int row = 0; row < 4; ++row) {
        r[row] = m(row, 0) * v[0] + m(row, 1) * v[1] + m(row, 2) * v[2] + m(row, 3) * v[3];
    }
    return r;
}

template <typename T>
bool IsFinite(const Matrix4<T>& m) {
    for (T value : m.e) {
        if (!std::isfinite(value)) {
            return false;
        }
    }
    return true;
}

// Writes the inverse of m to `out` and returns true. A singular matrix (a zero
// pivot) or one whose inverse is not finite returns false and leaves `out`
// untouched. `out` may be m.
template <typename T>
bool Invert(const Matrix4<T>& m, Matrix4<T>& out) {
    // Gauss-Jordan elimination with partial pivoting on [m | I].
    Matrix4<T> a = m;
    Matrix4<T> inverse = Matrix4<T>::Identity();
    for (int column = 0; column < 4; ++column) {
        int pivot = column;
        for (int row = column + 1; row < 4; ++row) {
            if (std::abs(a(row, column)) > std::abs(a(pivot, column))) {
                pivot = row;
            }
        }
        if (a(pivot, column) == T(0)) {
            return false;
        }
        if (pivot != column) {
            for (int k = 0; k < 4; ++k) {
                std::swap(a(pivot, k), a(column, k));
                std::swap(inverse(pivot, k), inverse(column, k));
            }
        }
        const T scale = T(1) / a(column, column);
        for (int k = 0; k < 4; ++k) {
            a(column, k) *= scale;
            inverse(column, k) *= scale;
        }
        for (int row = 0; row < 4; ++row) {
            if (row == column || a(row, column) == T(0)) {
                continue;
            }
            const T factor = a(row, column);
            for (int k = 0; k < 4; ++k) {
                a(row, k) -= factor * a(column, k);
                inverse(row, k) -= factor * inverse(column, k);
            }
        }
    }
    if (!IsFinite(inverse)) {
        return false;
    }
    out = inverse;
    return true;
}

}  // namespace Tamber::Light::LiSPSM::Math
