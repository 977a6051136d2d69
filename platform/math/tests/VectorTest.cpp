/*
 * Checks the three- and four-component vector functions against results worked out by hand. Tests
 * with a tolerance of zero use inputs whose results a float holds exactly, so a rounding
 * difference there counts as a failure. The transform test fixes the convention that vectors are
 * rows multiplied from the left, with the translation in the fourth row of the matrix.
 */
#include <gtest/gtest.h>

#include "platform/math/Math.h"
#include "platform/math/tests/MathTestSupport.h"

namespace pm = platform::math;
using pm::testing::ExpectVecNear;

TEST(Vector, Arithmetic) {
    const pm::Vec3 a{1.0f, 2.0f, 3.0f};
    const pm::Vec3 b{-4.0f, 0.5f, 2.0f};
    ExpectVecNear(a + b, {-3.0f, 2.5f, 5.0f}, 0.0f);
    ExpectVecNear(a - b, {5.0f, 1.5f, 1.0f}, 0.0f);
    ExpectVecNear(2.0f * a, {2.0f, 4.0f, 6.0f}, 0.0f);
    ExpectVecNear(-a, {-1.0f, -2.0f, -3.0f}, 0.0f);
    EXPECT_EQ(pm::Dot(a, b), 3.0f);
    ExpectVecNear(pm::Cross({1, 0, 0}, {0, 1, 0}), {0, 0, 1}, 0.0f);
    // By components: 2*2 - 3*0.5 = 2.5, 3*(-4) - 1*2 = -14, 1*0.5 - 2*(-4) = 8.5. Swapped
    // arguments would flip every sign.
    ExpectVecNear(pm::Cross(a, b), {2.5f, -14.0f, 8.5f}, 0.0f);
    EXPECT_EQ(pm::Length(pm::Vec3{2.0f, 3.0f, 6.0f}), 7.0f);
    // Both ends must be hit exactly, not just nearly.
    ExpectVecNear(pm::Lerp(a, b, 0.0f), a, 0.0f);
    ExpectVecNear(pm::Lerp(a, b, 1.0f), b, 0.0f);
    ExpectVecNear(pm::Lerp(a, b, 0.5f), {-1.5f, 1.25f, 2.5f}, 0.0f);
    ExpectVecNear(pm::Minimize(a, b), {-4.0f, 0.5f, 2.0f}, 0.0f);
    ExpectVecNear(pm::Maximize(a, b), {1.0f, 2.0f, 3.0f}, 0.0f);
}

TEST(Vector, NormalizeKeepsZeroZero) {
    struct Case {
        pm::Vec3 in, expected;
    };
    // The last row has no direction to keep, so the result must be zero, not NaN.
    const Case cases[] = {
        {{3, 4, 0}, {0.6f, 0.8f, 0}},
        {{0, 0, -2}, {0, 0, -1}},
        {{0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        ExpectVecNear(pm::Normalize(c.in), c.expected);
    }
    pm::testing::ExpectVecNear(pm::Normalize(pm::Vec4{0, 0, 0, 0}), pm::Vec4{0, 0, 0, 0}, 0.0f);
    pm::testing::ExpectVecNear(pm::Normalize(pm::Vec4{1, 1, 1, 1}), pm::Vec4{0.5f, 0.5f, 0.5f, 0.5f});
}

TEST(Vector, TransformsAsPointsDirectionsAndFourVectors) {
    // The elements left unset must come from an identity default: the expected z of 31 is 1 * 1 +
    // 30.
    pm::Matrix m;
    m.m[0][0] = 2.0f;
    m.m[1][1] = 3.0f;
    m.m[0][3] = 1.0f;
    m.m[3][0] = 10.0f;
    m.m[3][1] = 20.0f;
    m.m[3][2] = 30.0f;
    // w = x * 1 + 1 = 2 for x = 1.
    ExpectVecNear(pm::TransformCoord({1.0f, 1.0f, 1.0f}, m), {6.0f, 11.5f, 15.5f});
    // A direction ignores the translation row and isn't divided by w.
    ExpectVecNear(pm::TransformNormal({1.0f, 1.0f, 1.0f}, m), {2.0f, 3.0f, 1.0f});
    pm::testing::ExpectVecNear(pm::Transform(pm::Vec3{1.0f, 1.0f, 1.0f}, m),
                               pm::Vec4{12.0f, 23.0f, 31.0f, 2.0f});
    // With w = 0 the translation drops out, but the fourth column still adds x * 1 to the
    // resulting w.
    pm::testing::ExpectVecNear(pm::Transform(pm::Vec4{1.0f, 1.0f, 1.0f, 0.0f}, m),
                               pm::Vec4{2.0f, 3.0f, 1.0f, 1.0f});

    // A field of view of 90 degrees scales y by 1, and the aspect of 2 scales x by 0.5. The point
    // lies on the far plane, z = 3, so dividing by w = 3 gives 0.5 / 3, 2 / 3 and a depth of 1.
    const pm::Matrix projection = pm::PerspectiveFovLH(1.5707964f, 2.0f, 1.0f, 3.0f);
    ExpectVecNear(pm::TransformCoord({1.0f, 2.0f, 3.0f}, projection), {1.0f / 6.0f, 2.0f / 3.0f, 1.0f});
}

TEST(Vector, FourVectorArithmetic) {
    const pm::Vec4 a{1, 2, 3, 4};
    const pm::Vec4 b{4, 3, 2, 1};
    EXPECT_EQ(pm::Dot(a, b), 20.0f);
    pm::testing::ExpectVecNear(a + b, pm::Vec4{5, 5, 5, 5}, 0.0f);
    pm::testing::ExpectVecNear(a - b, pm::Vec4{-3, -1, 1, 3}, 0.0f);
    pm::testing::ExpectVecNear(pm::Lerp(a, b, 0.5f), pm::Vec4{2.5f, 2.5f, 2.5f, 2.5f}, 0.0f);
    EXPECT_FLOAT_EQ(pm::Length(pm::Vec4{1, 1, 1, 1}), 2.0f);
}
