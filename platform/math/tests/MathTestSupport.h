/*
 * Compares matrices, vectors and quaternions component by component within an absolute tolerance.
 * The checks use EXPECT_NEAR, which does not stop the test, so one call can report several wrong
 * components.
 */
#pragma once

#include <gtest/gtest.h>

#include "platform/math/Types.h"

namespace platform::math::testing {

// Rows of an expected matrix, written out by hand.
using Rows = float[4][4];

inline void ExpectMatrixNear(const Matrix& actual, const Rows& expected, float tolerance = 1e-6f) {
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            EXPECT_NEAR(actual.m[i][j], expected[i][j], tolerance) << "element [" << i << "][" << j << "]";
        }
    }
}

// Passes the 4x4 array on to the overload for Rows, so both forms report the failing element
// alike.
inline void ExpectMatrixNear(const Matrix& actual, const Matrix& expected, float tolerance = 1e-6f) {
    ExpectMatrixNear(actual, expected.m, tolerance);
}

inline void ExpectVecNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-6f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline void ExpectVecNear(const Vec4& actual, const Vec4& expected, float tolerance = 1e-6f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
}

// Signs count: q and -q are the same rotation but do not match here.
inline void ExpectQuatNear(const Quat& actual, const Quat& expected, float tolerance = 1e-6f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
}

}  // namespace platform::math::testing
