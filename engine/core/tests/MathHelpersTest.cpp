/*
 * Pins down the conventions of the engine's math helpers, which wrap the platform math library
 * with their own signs, argument orders and output parameters. Vectors are rows multiplied from
 * the left, so a matrix's first three rows are the images of the local x, y and z axes and the
 * fourth is the translation. The cases cover matrices, interpolation, vectors, boxes, conversion
 * between angles and direction/up pairs, and a stepwise approach to a target. Most expected values
 * are worked by hand, and a tolerance of zero marks results that must be exact.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/Helpers/MathHelpers.h"
#include "platform/math/Math.h"
#include "platform/math/tests/MathTestSupport.h"

namespace pm = platform::math;
using pm::testing::ExpectMatrixNear;
using pm::testing::ExpectVecNear;
using Tamber::Box;
using Tamber::Matrix;
using Tamber::Quat;
using Tamber::Vec3;
using Tamber::Vec4;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Quarter turns keep the expected matrices to zeros and ones.
constexpr float kHalfPi = kPi / 2.0f;

}  // namespace

// The helper flips the sign of the roll before it uses the library's rotation, so code that mixes
// the two must negate the roll itself.
TEST(MathHelpers, YawPitchRollNegatesTheRoll) {
    struct Case {
        float yaw, pitch, roll;
        pm::testing::Rows expected;
    };
    // Each row of an expected matrix shows where one local axis goes: with a yaw of half pi the
    // third row is (1, 0, 0), so local +z now faces +x.
    const Case cases[] = {
        {0, 0, 0, {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}},
        {kHalfPi, 0, 0, {{0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}}},
        {0, kHalfPi, 0, {{1, 0, 0, 0}, {0, 0, 1, 0}, {0, -1, 0, 0}, {0, 0, 0, 1}}},
        // A positive roll tips the up vector to the right (+x when facing +z).
        {0, 0, kHalfPi, {{0, -1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}},
        // Facing +x, rolled right: up becomes -z, the right-hand side.
        {kHalfPi, 0, kHalfPi, {{0, -1, 0, 0}, {0, 0, -1, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}}},
    };
    for (const Case& c : cases) {
        Matrix m;
        Tamber::MatrixRotationYawPitchRoll(m, c.yaw, c.pitch, c.roll);
        ExpectMatrixNear(m, c.expected);
    }
    Matrix m;
    Tamber::MatrixRotationYawPitchRoll(m, 0.3f, -0.8f, 1.9f);
    // Arbitrary angles with zero tolerance: apart from the negated roll, the helper must match the
    // library bit for bit.
    ExpectMatrixNear(m, pm::RotationYawPitchRoll(0.3f, -0.8f, -1.9f), 0.0f);
}

TEST(MathHelpers, MatrixWrappers) {
    Matrix m;
    Tamber::MatrixLookAt(m, {2, 0, 0}, {0, 0, 0}, {0, 1, 0});
    // Looking from (2, 0, 0) to the origin makes forward -x. The 2 in the last row is the origin's
    // depth in front of the eye.
    ExpectMatrixNear(m, {{0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 2, 1}});
    Tamber::MatrixOrtho(m, 32.0f, 20.0f, 1.0f, 1401.0f);
    // Width and height scale by 2 / 32 = 0.0625 and 2 / 20 = 0.1. Depth maps 1..1401 onto 0..1:
    // the factor is 1 / 1400 and the shift is -1 / 1400, so z = 1 gives 0 and z = 1401 gives 1.
    ExpectMatrixNear(
        m, {{0.0625f, 0, 0, 0}, {0, 0.1f, 0, 0}, {0, 0, 1.0f / 1400.0f, 0}, {0, 0, -1.0f / 1400.0f, 1}});
    Tamber::MatrixTranslation(m, {1, 2, 3});
    ExpectMatrixNear(m, {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {1, 2, 3, 1}});
    Tamber::MatrixScaling(m, {2, 3, 4});
    ExpectMatrixNear(m, {{2, 0, 0, 0}, {0, 3, 0, 0}, {0, 0, 4, 0}, {0, 0, 0, 1}});
    // The axis has length 3 on purpose: it is normalised inside, so the result equals a yaw of
    // half pi.
    Tamber::MatrixRotationAxis(m, {0, 3, 0}, kHalfPi);
    ExpectMatrixNear(m, {{0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}});

    // a x b moves a point by a first: (1, 0, 0) + (1, 0, 0), then doubled.
    Matrix a;
    Matrix b;
    Tamber::MatrixTranslation(a, {1, 0, 0});
    Tamber::MatrixScaling(b, {2, 2, 2});
    Tamber::MatrixMultiply(m, a, b);
    Vec3 p{1, 0, 0};
    Tamber::TransformCoord(p, m);
    ExpectVecNear(p, {4, 0, 0});
    // The output may be an input.
    Tamber::MatrixMultiply(a, a, b);
    ExpectMatrixNear(a, m, 0.0f);
}

TEST(MathHelpers, InverseLookAtIsTheFrameOfTheNode) {
    const Vec3 position{5, -2, 7};
    const Vec3 direction = pm::Normalize(Vec3{1, 0, 1});
    const Vec3 up{0, 1, 0};
    Matrix view;
    // The third argument is a point to look at, not a direction, hence the sum.
    Tamber::MatrixLookAt(view, position, position + direction, up);
    Matrix world;
    ASSERT_TRUE(Tamber::MatrixInverse(world, view));
    // Rows: side = up x direction, up, direction, position.
    const float s = std::sqrt(0.5f);
    ExpectMatrixNear(world, {{s, 0, -s, 0}, {0, 1, 0, 0}, {s, 0, s, 0}, {5, -2, 7, 1}}, 1e-5f);
}

TEST(MathHelpers, MatrixInverseInPlaceAndSingular) {
    Matrix m;
    Tamber::MatrixTranslation(m, {1, 2, 3});
    // Input and output are the same matrix, so the inverse must be complete before any of it is
    // written back.
    ASSERT_TRUE(Tamber::MatrixInverse(m, m));
    ExpectMatrixNear(m, {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {-1, -2, -3, 1}});

    Matrix singular;
    Tamber::MatrixScaling(singular, {1, 0, 1});
    Matrix out;
    Tamber::MatrixTranslation(out, {5, 6, 7});
    const Matrix before = out;
    // A scale of 0 on y flattens space and cannot be undone. The call reports false and leaves the
    // output as it was, so a caller that ignores the result keeps its earlier matrix.
    EXPECT_FALSE(Tamber::MatrixInverse(out, singular));
    ExpectMatrixNear(out, before, 0.0f);
}

// The parameter is the weight of the first argument: out = b + t * (a - b). For t = 0.25 the x
// value is 2 + 0.25 * 8 = 4. LerpMatrix runs the other way, from its first argument to its second.
TEST(MathHelpers, LerpVectorRunsFromTheSecondArgumentToTheFirst) {
    const Vec3 a{10, 20, 30};
    const Vec3 b{2, 4, 6};
    struct Case {
        float t;
        Vec3 expected;
    };
    const Case cases[] = {{1.0f, a}, {0.0f, b}, {0.25f, {4, 8, 12}}, {0.5f, {6, 12, 18}}};
    for (const Case& c : cases) {
        Vec3 out;
        Tamber::LerpVector(a, b, out, c.t);
        ExpectVecNear(out, c.expected, 0.0f);
    }
}

TEST(MathHelpers, SlerpQuaternionRunsFromTheSecondArgumentToTheFirst) {
    const Quat a = pm::QuatFromAxisAngle({0, 1, 0}, kHalfPi);
    // A default quaternion is the identity, so the halfway result is simply half of a's rotation.
    const Quat b;
    Quat out;
    Tamber::SlerpQuaternion(a, b, out, 0.0f);
    pm::testing::ExpectQuatNear(out, b);
    Tamber::SlerpQuaternion(a, b, out, 1.0f);
    pm::testing::ExpectQuatNear(out, a);
    Tamber::SlerpQuaternion(a, b, out, 0.5f);
    pm::testing::ExpectQuatNear(out, pm::QuatFromAxisAngle({0, 1, 0}, kHalfPi / 2.0f));
    // The first argument negated (same rotation, negative dot): the short way.
    const Quat minusA{-a.x, -a.y, -a.z, -a.w};
    Tamber::SlerpQuaternion(minusA, b, out, 0.5f);
    pm::testing::ExpectQuatNear(out, pm::QuatFromAxisAngle({0, 1, 0}, kHalfPi / 2.0f));
}

TEST(MathHelpers, VectorWrappers) {
    Matrix m;
    Tamber::MatrixTranslation(m, {10, 20, 30});
    Vec3 v{1, 2, 3};
    // Normals ignore the translation row while coordinates add it, so only the second call moves
    // v.
    Tamber::TransformNormal(v, m);
    ExpectVecNear(v, {1, 2, 3}, 0.0f);
    Tamber::TransformCoord(v, m);
    ExpectVecNear(v, {11, 22, 33}, 0.0f);
    Vec3 out;
    Tamber::TransformCoord(out, {0, 0, 0}, m);
    ExpectVecNear(out, {10, 20, 30}, 0.0f);
    Tamber::TransformNormal(out, {0, 0, 1}, m);
    ExpectVecNear(out, {0, 0, 1}, 0.0f);

    Tamber::NormalizeVector(out, {0, 3, 4});
    ExpectVecNear(out, {0, 0.6f, 0.8f});
    // A zero vector has no direction; it stays zero instead of turning into NaN through a division
    // by its length.
    Tamber::NormalizeVector(out, {0, 0, 0});
    ExpectVecNear(out, {0, 0, 0}, 0.0f);

    // x cross y gives +z. Swapping the arguments would flip the sign.
    Tamber::CrossProduct(out, {1, 0, 0}, {0, 1, 0});
    ExpectVecNear(out, {0, 0, 1}, 0.0f);
    // 4 + 10 + 18 = 32; the four-component version below adds 4 * 7 = 28 to reach 60.
    EXPECT_EQ(Tamber::DotProduct({1, 2, 3}, {4, 5, 6}), 32.0f);
    EXPECT_EQ(Tamber::DotProduct4({1, 2, 3, 4}, {4, 5, 6, 7}), 60.0f);

    Vec4 four{1, 2, 3, 1};
    // Input and output are the same vector here, so the helper must not read components it has
    // already overwritten.
    Tamber::TransformVector4(four, four, m);
    pm::testing::ExpectVecNear(four, Vec4{11, 22, 33, 1}, 0.0f);
    // With w = 0 the translation row drops out and the vector is treated as a direction; with w =
    // 1 above it was a point.
    Vec4 direction;
    Tamber::TransformVector4({1, 2, 3, 0}, direction, m);
    pm::testing::ExpectVecNear(direction, Vec4{1, 2, 3, 0}, 0.0f);
}

TEST(MathHelpers, CopyAndLerpMatrix) {
    Matrix a;
    Matrix b;
    Tamber::MatrixTranslation(a, {4, 8, 12});
    Tamber::MatrixScaling(b, {3, 5, 7});
    Matrix copy;
    Tamber::CopyMatrix(a, copy);
    ExpectMatrixNear(copy, a, 0.0f);
    Matrix out;
    // Here the parameter is the weight of the second matrix, the reverse of LerpVector: 1 + 0.25 *
    // (3 - 1) = 1.5 on the diagonal and 4 * 0.75 = 3 in the translation.
    Tamber::LerpMatrix(a, b, out, 0.25f);
    ExpectMatrixNear(out, {{1.5f, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 2.5f, 0}, {3, 6, 9, 1}});
    Tamber::LerpMatrix(a, b, out, 0.0f);
    ExpectMatrixNear(out, a, 0.0f);
    Tamber::LerpMatrix(a, b, out, 1.0f);
    ExpectMatrixNear(out, b, 0.0f);
}

// The probe is a ray that starts at its origin and runs forward only, so a box behind it is a miss
// even though the full line would cross it. An origin inside the box counts as a hit.
TEST(MathHelpers, BoxBoundProbeTestsTheHalfLine) {
    struct Case {
        const char* what;
        Vec3 origin, direction;
        bool hit;
    };
    const Case cases[] = {
        {"hit", {-5, 1, 1}, {1, 0, 0}, true},
        {"box behind the origin", {5, 1, 1}, {1, 0, 0}, false},
        {"origin inside", {1, 1, 1}, {0, 1, 0}, true},
        {"miss", {-5, 5, 1}, {1, 0, 0}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Tamber::BoxBoundProbe({0, 0, 0}, {2, 2, 2}, c.origin, c.direction), c.hit) << c.what;
    }
}

// Tests whether the first box lies within the second as seen from above. Edges are inclusive, so
// equal boxes pass, and the margin is how far each side may stick out: 0.0005 passes with a margin
// of 0.001, 0.002 does not.
TEST(MathHelpers, BoxContainsXZIgnoresY) {
    struct Case {
        const char* what;
        Box inner;
        float margin;
        int expected;
    };
    const Box outer{{0, 0, 0}, {10, 1, 10}};
    const Case cases[] = {
        {"inside", {{1, 0, 1}, {9, 1, 9}}, 0.0f, 1},
        {"inside in x and z, far outside in y", {{1, -500, 1}, {9, 500, 9}}, 0.0f, 1},
        {"equal", {{0, 0, 0}, {10, 1, 10}}, 0.0f, 1},
        {"over min x", {{-0.5f, 0, 1}, {9, 1, 9}}, 0.0f, 0},
        {"over max x", {{1, 0, 1}, {10.5f, 1, 9}}, 0.0f, 0},
        {"over min z", {{1, 0, -0.5f}, {9, 1, 9}}, 0.0f, 0},
        {"over max z", {{1, 0, 1}, {9, 1, 10.5f}}, 0.0f, 0},
        {"overhang within the margin", {{-0.0005f, 0, 1}, {9, 1, 10.0005f}}, 0.001f, 1},
        {"overhang beyond the margin", {{-0.002f, 0, 1}, {9, 1, 9}}, 0.001f, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Tamber::BoxContainsXZ(c.inner, outer, c.margin), c.expected) << c.what;
    }
}

TEST(MathHelpers, TransformBoxBoundsTheTurnedCorners) {
    Matrix turn;
    Tamber::MatrixRotationYawPitchRoll(turn, kHalfPi, 0, 0);
    Matrix move;
    Tamber::MatrixTranslation(move, {10, 0, 0});
    Matrix world;
    // Turn first, then move. The other order would swing the translation around the origin as
    // well.
    Tamber::MatrixMultiply(world, turn, move);
    Box out;
    // The yaw maps (x, y, z) to (z, y, -x), so x spans 10..13 and z spans -1..0. Transforming just
    // the minimum and maximum corners would leave z running from 0 down to -1, an inverted box;
    // the bounds have to be taken again after the turn.
    Tamber::TransformBox(world, out, {{0, 0, 0}, {1, 2, 3}});
    ExpectVecNear(out.min, {10, 0, -1}, 1e-5f);
    ExpectVecNear(out.max, {13, 2, 0}, 1e-5f);
}

TEST(MathHelpers, AnglesToVectorsEdgeCases) {
    struct Case {
        Vec3 angles, direction, up;
    };
    // Angles are packed as yaw in x, pitch in y and roll in z, in radians.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{kHalfPi, 0, 0}, {1, 0, 0}, {0, 1, 0}},
        {{-kHalfPi, 0, 0}, {-1, 0, 0}, {0, 1, 0}},
        {{kPi, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        // Positive pitch looks down.
        {{0, kHalfPi, 0}, {0, -1, 0}, {0, 0, 1}},
        // Positive roll tips up toward the right.
        {{0, 0, kHalfPi}, {0, 0, 1}, {1, 0, 0}},
        {{kHalfPi, 0, kHalfPi}, {1, 0, 0}, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        Vec3 direction;
        Vec3 up;
        Tamber::AnglesToVectors(c.angles, direction, up);
        ExpectVecNear(direction, c.direction);
        ExpectVecNear(up, c.up);
    }
}

// Yaw and roll stay inside plus or minus pi and pitch inside plus or minus half pi. Beyond those
// limits several angle triples describe the same frame, and the original numbers could not be
// expected back.
TEST(MathHelpers, AnglesAndVectorsRoundTripOverAGrid) {
    int checked = 0;
    // Steps of 0.5 and 0.25 are exact in binary, so the loops do reach their upper ends: 6 / 0.5 +
    // 1 = 13 values for yaw and roll, and 3 / 0.25 + 1 = 13 for pitch.
    for (float yaw = -3.0f; yaw <= 3.0f; yaw += 0.5f) {
        for (float pitch = -1.5f; pitch <= 1.5f; pitch += 0.25f) {
            for (float roll = -3.0f; roll <= 3.0f; roll += 0.5f) {
                SCOPED_TRACE(::testing::Message() << "yaw " << yaw << " pitch " << pitch << " roll " << roll);
                Vec3 direction;
                Vec3 up;
                Tamber::AnglesToVectors({yaw, pitch, roll}, direction, up);
                Vec3 angles;
                EXPECT_EQ(Tamber::VectorsToAngles(angles, direction, up), 1);
                EXPECT_NEAR(angles.x, yaw, 1e-4f);
                EXPECT_NEAR(angles.y, pitch, 1e-4f);
                EXPECT_NEAR(angles.z, roll, 1e-4f);
                Vec3 direction2;
                Vec3 up2;
                // Converting the recovered angles once more compares the frames themselves, with a
                // tighter tolerance than the angles.
                Tamber::AnglesToVectors(angles, direction2, up2);
                ExpectVecNear(direction2, direction, 1e-5f);
                ExpectVecNear(up2, up, 1e-5f);
                ++checked;
            }
        }
    }
    // Guards the loops: a changed step or bound would otherwise shrink the grid unnoticed.
    EXPECT_EQ(checked, 13 * 13 * 13);
}

TEST(MathHelpers, VectorsToAnglesTakesUnnormalisedInput) {
    struct Case {
        Vec3 direction, up, angles;
    };
    // In the last row the direction is straight down, where yaw and roll turn about the same axis
    // and cannot be told apart. With up along +z the expected answer puts everything into pitch
    // and leaves the other two at 0.
    const Case cases[] = {
        {{0, 0, 5}, {0, 3, 0}, {0, 0, 0}},
        {{2, 0, 0}, {0, 0, -7}, {kHalfPi, 0, kHalfPi}},
        // An up vector leaning along the direction: only its part across the
        // direction counts.
        {{0, 0, 1}, {0, 1, 1}, {0, 0, 0}},
        {{0, -4, 0}, {0, 0, 2}, {0, kHalfPi, 0}},
    };
    for (const Case& c : cases) {
        Vec3 angles;
        Tamber::VectorsToAngles(angles, c.direction, c.up);
        ExpectVecNear(angles, c.angles, 1e-6f);
    }
}

TEST(MathHelpers, ApproachValueAcceleratesCruisesAndLands) {
    struct Case {
        const char* what;
        float speed, value, target, acceleration, maximum;
        std::vector<float> values;
        float finalSpeed;
    };
    // In the first row the speed climbs 1, 2, 3 and is held at the maximum, giving 1, 3, 6, 9. The
    // last step stops on 10 instead of passing it, and the speed drops to 0. Moving away first, -2
    // becomes -1, 0, 1, so the value goes to -1, rests there and comes back to 0.
    const Case cases[] = {
        {"up to the target", 0, 0, 10, 1, 3, {1, 3, 6, 9, 10}, 0},
        {"down to the target", 0, 10, 0, 1, 3, {9, 7, 4, 1, 0}, 0},
        // Speed 6 toward a target 7 away: braking from 4 covers 4 + 3 + 2 + 1.
        {"braking cuts the speed", 5, 0, 7, 1, 10, {4}, 4},
        {"already there", 0, 2, 2, 1, 3, {2, 2}, 0},
        {"moving away first", -2, 0, 10, 1, 3, {-1, -1, 0}, 1},
        {"zero acceleration still ends", 2, 0, 100, 0, 3, {2, 4}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float speed = c.speed;
        float value = c.value;
        for (float expected : c.values) {
            // Speed and value are both read and updated, so they carry the state from one step to
            // the next and must not be reset between calls.
            EXPECT_EQ(Tamber::ApproachValue(speed, value, c.target, c.acceleration, c.maximum), 1);
            // Exact comparison works because these cases involve only small whole numbers.
            EXPECT_EQ(value, expected);
        }
        EXPECT_EQ(speed, c.finalSpeed);
    }
}
