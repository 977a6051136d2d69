/*
 * Vector comparisons that return an AssertionResult, so that a failed EXPECT_TRUE prints the
 * coordinates instead of a bare false.
 */
#pragma once

#include <gtest/gtest.h>

#include "platform/math/Types.h"

// Exact comparison of two vectors, naming both in a failure.
inline testing::AssertionResult SameVector(const platform::math::Vec3& a, const platform::math::Vec3& b) {
    // A NaN on any axis makes the vectors differ, even from themselves; 0 and -0 count as equal.
    if (a.x == b.x && a.y == b.y && a.z == b.z) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") != (" << b.x << ", "
                                       << b.y << ", " << b.z << ")";
}

// Comparison within `tolerance` on each axis.
inline testing::AssertionResult NearVector(const platform::math::Vec3& a, const platform::math::Vec3& b,
                                           float tolerance) {
    // Testing the difference both ways avoids an absolute value. The limit itself still passes,
    // and a NaN fails.
    auto near = [tolerance](float p, float q) { return p - q <= tolerance && q - p <= tolerance; };
    if (near(a.x, b.x) && near(a.y, b.y) && near(a.z, b.z)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not within "
                                       << tolerance << " of (" << b.x << ", " << b.y << ", " << b.z << ")";
}
