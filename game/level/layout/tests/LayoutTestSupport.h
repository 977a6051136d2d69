#pragma once

#include <gtest/gtest.h>

#include "platform/math/Types.h"

namespace layout_test {

// The tables' numbers are read exactly, so they compare exactly.
inline void ExpectExactly(const platform::math::Vec3& actual, const platform::math::Vec3& expected) {
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.z, expected.z);
}

}  // namespace layout_test
