/*
 * Checks the quaternion functions of the math library in two ways: against values worked out by
 * hand, and against the matrix functions that should describe the same rotation. The matrix
 * comparisons turn quaternions into matrices through RotationQuaternion, so a fault there shows up
 * in several tests at once. Comparing matrices also leaves the sign of a quaternion out of the
 * question, since q and -q are the same rotation. Where the sign matters, the tests compare
 * quaternions directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/math/Math.h"
#include "platform/math/tests/MathTestSupport.h"

namespace pm = platform::math;
using pm::testing::ExpectMatrixNear;
using pm::testing::ExpectQuatNear;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Builds the unit quaternion by hand from the half angle, so the expected values don't depend on
// QuatFromAxisAngle. A quarter turn gives about (0, 0.7071, 0, 0.7071).
pm::Quat AboutY(float angle) {
    return {0.0f, std::sin(angle * 0.5f), 0.0f, std::cos(angle * 0.5f)};
}

// The negated quaternion turns things the same way but lies on the opposite side of the unit
// sphere, which is what makes the dot product with the identity negative.
pm::Quat Negated(const pm::Quat& q) {
    return {-q.x, -q.y, -q.z, -q.w};
}

}  // namespace

TEST(Quaternion, SlerpInterpolatesAlongTheShorterArc) {
    struct Case {
        pm::Quat a, b;
        float t;
        pm::Quat expected;
    };
    const pm::Quat identity;
    // The last two rows have equal or nearly equal ends. The usual slerp weights divide by the
    // sine of the angle between the ends, which is zero or close to it there, so the result must
    // still be finite and accurate.
    const Case cases[] = {
        {identity, AboutY(kPi / 2.0f), 0.0f, identity},
        {identity, AboutY(kPi / 2.0f), 1.0f, AboutY(kPi / 2.0f)},
        {identity, AboutY(kPi / 2.0f), 0.5f, AboutY(kPi / 4.0f)},
        {identity, AboutY(kPi / 2.0f), 0.25f, AboutY(kPi / 8.0f)},
        // The same end rotation with a negative dot product: b is negated, so
        // the result still takes the short way and ends at -b.
        {identity, Negated(AboutY(kPi / 2.0f)), 0.5f, AboutY(kPi / 4.0f)},
        {identity, Negated(AboutY(kPi / 2.0f)), 1.0f, AboutY(kPi / 2.0f)},
        {AboutY(0.3f), AboutY(0.3f), 0.7f, AboutY(0.3f)},
        {AboutY(0.1f), AboutY(0.1f + 1e-4f), 0.5f, AboutY(0.1f + 0.5e-4f)},
    };
    for (const Case& c : cases) {
        ExpectQuatNear(pm::Slerp(c.a, c.b, c.t), c.expected, 1e-6f);
    }
}

// Multiply(a, b) must match the matrix product a * b with the factors in the same order. Each pair
// turns about two different axes, and such turns don't commute, so swapped factors would fail.
TEST(Quaternion, MultiplyAgreesWithMatrixOrder) {
    const pm::Quat cases[][2] = {
        {pm::QuatFromAxisAngle({1.0f, 0.0f, 0.0f}, 0.5f), pm::QuatFromAxisAngle({0.0f, 1.0f, 0.0f}, 1.2f)},
        {pm::QuatFromAxisAngle({1.0f, 2.0f, 3.0f}, -2.0f), pm::QuatFromAxisAngle({-3.0f, 0.5f, 1.0f}, 0.9f)},
    };
    for (const auto& c : cases) {
        ExpectMatrixNear(pm::RotationQuaternion(pm::Multiply(c[0], c[1])),
                         pm::RotationQuaternion(c[0]) * pm::RotationQuaternion(c[1]), 1e-6f);
    }
}

TEST(Quaternion, AxisAngleAndYawPitchRollMatchTheMatrices) {
    struct Case {
        pm::Vec3 axis;
        float angle;
    };
    // Three of these axes aren't of unit length, such as (0, 0, 5), so both functions must treat
    // an axis by its direction in the same way.
    const Case axes[] = {{{0, 1, 0}, 0.5f}, {{1, 1, 1}, 2.0f}, {{0, 0, 5}, -1.0f}, {{3, -1, 2}, 3.0f}};
    for (const Case& c : axes) {
        ExpectMatrixNear(pm::RotationQuaternion(pm::QuatFromAxisAngle(c.axis, c.angle)),
                         pm::RotationAxis(c.axis, c.angle), 1e-6f);
    }
    // The first three rows turn about one axis each and so show a wrong axis or sign; the last two
    // mix all the angles and show a wrong order.
    const float angles[][3] = {
        {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, 0.5f}, {0.7f, -0.4f, 2.5f}, {-3.0f, 1.4f, -1.0f}};
    for (const auto& a : angles) {
        ExpectMatrixNear(pm::RotationQuaternion(pm::QuatFromYawPitchRoll(a[0], a[1], a[2])),
                         pm::RotationYawPitchRoll(a[0], a[1], a[2]), 1e-6f);
    }
}

TEST(Quaternion, FromMatrixBranchesOnTheDiagonal) {
    struct Case {
        float rows[3][3];
        pm::Quat expected;
    };
    // The diagonal sum is 1 + 2 cos(angle): 3 for the identity, -1 for a half turn. At -1 the w
    // part is zero, so the other parts can't be found by dividing by it.
    const Case cases[] = {
        {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 0, 0, 1}},
        // Half turns (diagonal sum -1): the largest diagonal element picks the axis.
        {{{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}, {1, 0, 0, 0}},
        {{{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}}, {0, 1, 0, 0}},
        {{{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}, {0, 0, 1, 0}},
        // A third of a turn about -(1, 1, 1): diagonal sum exactly 0, so x is
        // computed first and kept positive (the w-first form would give -x).
        {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {0.5f, 0.5f, 0.5f, -0.5f}},
        // The same rotation reversed: diagonal sum 0 again.
        {{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {0.5f, 0.5f, 0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        // Only the upper 3x3 block is filled in; the fourth row and column keep their defaults.
        pm::Matrix m;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                m.m[i][j] = c.rows[i][j];
            }
        }
        ExpectQuatNear(pm::QuatFromMatrix(m), c.expected);
    }
    // The first row has a positive diagonal sum. Yaw 3 with pitch 0.1 gives about -0.98, so the
    // round trip also covers angles near a half turn.
    const float angles[][3] = {
        {0.3f, 0.2f, 0.1f}, {3.0f, 0.1f, 0.0f}, {0.2f, 3.0f, -2.9f}, {-2.0f, 1.5f, 3.1f}};
    for (const auto& a : angles) {
        const pm::Matrix m = pm::RotationYawPitchRoll(a[0], a[1], a[2]);
        ExpectMatrixNear(pm::RotationQuaternion(pm::QuatFromMatrix(m)), m, 1e-5f);
    }
}

TEST(Quaternion, NormalizeAndLength) {
    ExpectQuatNear(pm::Normalize(pm::Quat{0.0f, 3.0f, 0.0f, 4.0f}), {0.0f, 0.6f, 0.0f, 0.8f});
    // A zero quaternion has no direction; it must come back as exact zeros, not as NaN from a
    // division by zero.
    ExpectQuatNear(pm::Normalize(pm::Quat{0.0f, 0.0f, 0.0f, 0.0f}), {0.0f, 0.0f, 0.0f, 0.0f}, 0.0f);
    // The squares add up to 1 + 4 + 4 + 16 = 25.
    EXPECT_FLOAT_EQ(pm::Length(pm::Quat{1.0f, 2.0f, 2.0f, 4.0f}), 5.0f);
    ExpectQuatNear(pm::Conjugate({1.0f, 2.0f, 3.0f, 4.0f}), {-1.0f, -2.0f, -3.0f, 4.0f}, 0.0f);
}
