/*
 * Checks matrix products, inverses, rotations, views, projections and decomposition against rows
 * written out by hand or against an equivalent product. Points are row vectors, so the left factor
 * of a product acts first, and row i of a rotation is the image of axis i. Quarter turns are used
 * widely because their expected entries are just 0, 1 and -1. Operations that can fail are checked
 * for leaving the tested outputs as they were.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/math/Math.h"
#include "platform/math/tests/MathTestSupport.h"

namespace pm = platform::math;
using pm::testing::ExpectMatrixNear;
using pm::testing::ExpectVecNear;
using pm::testing::Rows;

namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;

// Copies element by element, since a C++ array cannot be assigned from another array.
pm::Matrix FromRows(const Rows& rows) {
    pm::Matrix m;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            m.m[i][j] = rows[i][j];
        }
    }
    return m;
}

}  // namespace

TEST(Matrix, MultiplyComposesLeftToRight) {
    const pm::Matrix a = FromRows({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}});
    const pm::Matrix b = FromRows({{1, 0, 2, 0}, {0, 1, 0, 3}, {4, 0, 1, 0}, {0, 5, 0, 1}});
    // The first element is 1 * 1 + 2 * 0 + 3 * 4 + 4 * 0 = 13. The factors do not commute, so
    // swapped operands would fail.
    ExpectMatrixNear(pm::Multiply(a, b),
                     {{13, 22, 5, 10}, {33, 46, 17, 26}, {53, 70, 29, 42}, {73, 94, 41, 58}});
    // A point is moved by the first matrix, then by the second.
    const pm::Matrix moveThenScale = pm::Translation(1.0f, 0.0f, 0.0f) * pm::Scaling(2.0f, 2.0f, 2.0f);
    // (1 + 1) * 2 = 4, whereas scaling first would give 1 * 2 + 1 = 3.
    ExpectVecNear(pm::TransformCoord({1.0f, 0.0f, 0.0f}, moveThenScale), {4.0f, 0.0f, 0.0f});
}

TEST(Matrix, TransposeSwapsRowsAndColumns) {
    const pm::Matrix a = FromRows({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}});
    ExpectMatrixNear(pm::Transpose(a), {{1, 5, 9, 13}, {2, 6, 10, 14}, {3, 7, 11, 15}, {4, 8, 12, 16}});
}

TEST(Matrix, InverseOfScaleThenTranslate) {
    const pm::Matrix m = pm::Scaling(2.0f, 4.0f, 8.0f) * pm::Translation(1.0f, 2.0f, 3.0f);
    pm::Matrix inverse;
    float determinant = 0.0f;
    ASSERT_TRUE(pm::Inverse(m, inverse, &determinant));
    // The determinant is the product of the scales, 2 * 4 * 8 = 64. In the inverse the translation
    // is undone before the scale, so its last row is -1/2, -2/4, -3/8.
    EXPECT_FLOAT_EQ(determinant, 64.0f);
    ExpectMatrixNear(inverse,
                     {{0.5f, 0, 0, 0}, {0, 0.25f, 0, 0}, {0, 0, 0.125f, 0}, {-0.5f, -0.5f, -0.375f, 1}});
}

TEST(Matrix, InverseTimesMatrixIsIdentity) {
    // The first and third matrices have a last column other than 0, 0, 0, 1, so an inverse that
    // assumes an affine matrix would fail on them.
    const pm::Matrix cases[] = {
        FromRows({{2, 1, 0, 0}, {1, 3, 1, 0}, {0, 1, 4, 1}, {1, 0, 1, 5}}),
        pm::RotationYawPitchRoll(0.3f, -1.1f, 2.0f) * pm::Translation(5.0f, -7.0f, 9.0f),
        pm::PerspectiveFovLH(1.0f, 1.5f, 1.0f, 2000.0f),
        pm::LookAtLH({3.0f, 4.0f, 5.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}),
    };
    for (const pm::Matrix& m : cases) {
        pm::Matrix inverse;
        ASSERT_TRUE(pm::Inverse(m, inverse));
        // Both orders are checked, with a wider tolerance because rounding from the inverse and
        // the product adds up.
        ExpectMatrixNear(m * inverse, pm::Identity(), 1e-4f);
        ExpectMatrixNear(inverse * m, pm::Identity(), 1e-4f);
    }
}

TEST(Matrix, InverseMayWriteOverItsInput) {
    pm::Matrix m = pm::Translation(1.0f, 2.0f, 3.0f);
    // Input and output are the same object, so Inverse must not overwrite elements that it still
    // has to read.
    ASSERT_TRUE(pm::Inverse(m, m));
    ExpectMatrixNear(m, pm::Translation(-1.0f, -2.0f, -3.0f));
}

TEST(Matrix, SingularInverseFailsAndLeavesOutputUntouched) {
    pm::Matrix zero = pm::Scaling(0.0f, 0.0f, 0.0f);
    // Scaling leaves the last diagonal element at 1, so it has to be cleared separately to get an
    // all-zero matrix.
    zero.m[3][3] = 0.0f;
    // In the first matrix the rows are evenly spaced, so row 0 - 2 * row 1 + row 2 is zero; the
    // second has two equal rows.
    const pm::Matrix cases[] = {
        FromRows({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}}),
        FromRows({{1, 2, 3, 0}, {1, 2, 3, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}),
        pm::Scaling(1.0f, 0.0f, 1.0f),
        zero,
    };
    const pm::Matrix sentinel = FromRows({{7, 7, 7, 7}, {7, 7, 7, 7}, {7, 7, 7, 7}, {7, 7, 7, 7}});
    for (const pm::Matrix& m : cases) {
        pm::Matrix out = sentinel;
        float determinant = 42.0f;
        EXPECT_FALSE(pm::Inverse(m, out, &determinant));
        ExpectMatrixNear(out, sentinel, 0.0f);
        // The optional determinant is left alone on failure too; it is not set to 0.
        EXPECT_EQ(determinant, 42.0f);
    }
}

TEST(Matrix, TranslationAndScaling) {
    ExpectMatrixNear(pm::Translation({1.0f, 2.0f, 3.0f}),
                     {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {1, 2, 3, 1}});
    ExpectMatrixNear(pm::Scaling({2.0f, 3.0f, 4.0f}),
                     {{2, 0, 0, 0}, {0, 3, 0, 0}, {0, 0, 4, 0}, {0, 0, 0, 1}});
}

TEST(Matrix, RotationsAreLeftHanded) {
    struct Case {
        pm::Matrix actual;
        Rows expected;
    };
    // The axis of length 2 must act like a unit axis, and the zero axis must give the identity for
    // a nonzero angle.
    const Case cases[] = {
        // +y into +z, +z into -y.
        {pm::RotationX(kHalfPi), {{1, 0, 0, 0}, {0, 0, 1, 0}, {0, -1, 0, 0}, {0, 0, 0, 1}}},
        // +z into +x, +x into -z.
        {pm::RotationY(kHalfPi), {{0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}}},
        // +x into +y, +y into -x.
        {pm::RotationZ(kHalfPi), {{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}},
        {pm::RotationAxis({0.0f, 0.0f, 2.0f}, kHalfPi),
         {{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}},
        // A third of a turn about (1, 1, 1) cycles the axes x -> y -> z -> x.
        {pm::RotationAxis({1.0f, 1.0f, 1.0f}, 2.0f * std::numbers::pi_v<float> / 3.0f),
         {{0, 1, 0, 0}, {0, 0, 1, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}}},
        {pm::RotationAxis({0.0f, 0.0f, 0.0f}, 1.0f),
         {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}},
    };
    for (const Case& c : cases) {
        ExpectMatrixNear(c.actual, c.expected);
    }
}

TEST(Matrix, YawPitchRollTurnsRollThenPitchThenYaw) {
    struct Case {
        float yaw, pitch, roll;
        Rows expected;
    };
    // With yaw and pitch both a quarter turn, pitch takes +y to +z and yaw then takes +z to +x, so
    // row 1 is (1, 0, 0). Yaw first would leave +y in place and end at +z.
    const Case cases[] = {
        {kHalfPi, 0, 0, {{0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}}},
        // Positive pitch turns the forward axis down.
        {0, kHalfPi, 0, {{1, 0, 0, 0}, {0, 0, 1, 0}, {0, -1, 0, 0}, {0, 0, 0, 1}}},
        {kHalfPi, kHalfPi, 0, {{0, 0, -1, 0}, {1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, 0, 1}}},
        {kHalfPi, 0, kHalfPi, {{0, 1, 0, 0}, {0, 0, 1, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}}},
    };
    for (const Case& c : cases) {
        ExpectMatrixNear(pm::RotationYawPitchRoll(c.yaw, c.pitch, c.roll), c.expected);
    }
    // Three different angles of mixed sign make a swapped argument or a changed order visible,
    // which tables of quarter turns could partly hide.
    const float yaw = 0.7f;
    const float pitch = -0.4f;
    const float roll = 2.5f;
    ExpectMatrixNear(pm::RotationYawPitchRoll(yaw, pitch, roll),
                     pm::RotationZ(roll) * pm::RotationX(pitch) * pm::RotationY(yaw));
}

TEST(Matrix, RotationQuaternionDoesNotNormalise) {
    // (0, 0, 0, 2): the unnormalised identity; every diagonal stays 1 while the
    // off-diagonal terms vanish.
    ExpectMatrixNear(pm::RotationQuaternion({0.0f, 0.0f, 0.0f, 2.0f}),
                     {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}});
    // (0, 2, 0, 0): 1 - 2 * 4 on the x and z diagonals.
    ExpectMatrixNear(pm::RotationQuaternion({0.0f, 2.0f, 0.0f, 0.0f}),
                     {{-7, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -7, 0}, {0, 0, 0, 1}});
    // h is both the sine and the cosine of a quarter of pi, the half angle of a quarter turn about
    // y.
    const float h = std::sqrt(0.5f);
    ExpectMatrixNear(pm::RotationQuaternion({0.0f, h, 0.0f, h}), pm::RotationY(kHalfPi));
}

TEST(Matrix, LookAtLeftHanded) {
    struct Case {
        pm::Vec3 eye, at, up;
        Rows expected;
    };
    // The last row is the eye measured along the view axes and negated: an eye at z = -5 gives +5.
    // In the last case up has length 3, yet row 1 stays of unit length.
    const Case cases[] = {
        {{0, 0, -5}, {0, 0, 0}, {0, 1, 0}, {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 5, 1}}},
        // Looking down -x from (2, 0, 0): right is +z.
        {{2, 0, 0}, {0, 0, 0}, {0, 1, 0}, {{0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 2, 1}}},
        // Up not perpendicular to the view: the view's y is made perpendicular.
        {{0, 0, 0}, {0, 0, 4}, {0, 1, 1}, {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}},
        {{1, 2, 3}, {1, 2, 4}, {0, 3, 0}, {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {-1, -2, -3, 1}}},
    };
    for (const Case& c : cases) {
        ExpectMatrixNear(pm::LookAtLH(c.eye, c.at, c.up), c.expected);
    }
    const pm::Matrix view = pm::LookAtLH({2, 0, 0}, {0, 0, 0}, {0, 1, 0});
    // The target lies 2 in front of the eye, so it lands at z = 2. The next point is one unit
    // along world +z from the eye, which is to the right in this view, so x = 1.
    ExpectVecNear(pm::TransformCoord({0.0f, 0.0f, 0.0f}, view), {0.0f, 0.0f, 2.0f});
    ExpectVecNear(pm::TransformCoord({2.0f, 0.0f, 1.0f}, view), {1.0f, 0.0f, 0.0f});
}

TEST(Matrix, Projections) {
    struct Case {
        pm::Matrix actual;
        Rows expected;
    };
    // For the first case the y scale is 1 / tan(pi / 4) = 1, and the aspect ratio 2 halves it for
    // x. The depth terms are 3 / (3 - 1) = 1.5 and -1 * 1.5. In the off-centre case the x range 0
    // to 4 has its middle at 2, which the scale 0.5 turns into the shift -1.
    const Case cases[] = {
        {pm::PerspectiveFovLH(kHalfPi, 2.0f, 1.0f, 3.0f),
         {{0.5f, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1.5f, 1}, {0, 0, -1.5f, 0}}},
        {pm::PerspectiveFovLH(2.0f * std::numbers::pi_v<float> / 3.0f, 1.0f, 0.5f, 100.5f),
         {{0.57735027f, 0, 0, 0}, {0, 0.57735027f, 0, 0}, {0, 0, 1.005f, 1}, {0, 0, -0.5025f, 0}}},
        {pm::PerspectiveLH(2.0f, 4.0f, 1.0f, 3.0f),
         {{1, 0, 0, 0}, {0, 0.5f, 0, 0}, {0, 0, 1.5f, 1}, {0, 0, -1.5f, 0}}},
        {pm::OrthoLH(4.0f, 2.0f, 1.0f, 3.0f),
         {{0.5f, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0.5f, 0}, {0, 0, -0.5f, 1}}},
        {pm::OrthoOffCenterLH(0.0f, 4.0f, 0.0f, 2.0f, 1.0f, 3.0f),
         {{0.5f, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0.5f, 0}, {-1, -1, -0.5f, 1}}},
    };
    for (const Case& c : cases) {
        ExpectMatrixNear(c.actual, c.expected);
    }
    // Near maps to depth 0 and far to depth 1.
    const pm::Matrix projection = pm::PerspectiveFovLH(1.0f, 1.3f, 2.0f, 500.0f);
    // TransformCoord divides by w, which the projection sets to the view depth, so the compared z
    // is the final depth.
    EXPECT_NEAR(pm::TransformCoord({0.0f, 0.0f, 2.0f}, projection).z, 0.0f, 1e-6f);
    EXPECT_NEAR(pm::TransformCoord({0.0f, 0.0f, 500.0f}, projection).z, 1.0f, 1e-6f);
}

TEST(Matrix, DecomposeUndoesScaleRotateTranslate) {
    const pm::Quat rotation = pm::QuatFromYawPitchRoll(0.4f, -0.3f, 1.2f);
    // Scale has to come first: applied after the rotation, unequal factors would shear the axes,
    // and they could not be read back as 2, 3 and 4.
    const pm::Matrix m =
        pm::Scaling(2.0f, 3.0f, 4.0f) * pm::RotationQuaternion(rotation) * pm::Translation(5.0f, 6.0f, 7.0f);
    pm::Vec3 scale;
    pm::Quat q;
    pm::Vec3 translation;
    ASSERT_TRUE(pm::Decompose(m, scale, q, translation));
    ExpectVecNear(scale, {2.0f, 3.0f, 4.0f}, 1e-5f);
    // This comparison is sensitive to sign, so Decompose has to return this quaternion and not its
    // negation.
    pm::testing::ExpectQuatNear(q, rotation, 1e-5f);
    ExpectVecNear(translation, {5.0f, 6.0f, 7.0f});

    pm::Vec3 untouched{9.0f, 9.0f, 9.0f};
    // A zero scale on y flattens that axis, so its direction cannot be recovered. Only the scale
    // output is checked for being left unwritten.
    EXPECT_FALSE(pm::Decompose(pm::Scaling(1.0f, 0.0f, 1.0f), untouched, q, translation));
    ExpectVecNear(untouched, {9.0f, 9.0f, 9.0f}, 0.0f);
}
