/*
 * Checks the functions that fill a segment's steps from Bezier ends or Catmull-Rom points, and
 * those that look a step up by distance or parameter. Most expected values are worked out by hand
 * from the curve's formula, so they do not depend on the code under test. The Bezier tests go
 * through one helper that samples with unit scale, and the lookup tests reuse its output as their
 * input. Exact comparisons mark values that must be copied or assigned as they are; the rest allow
 * for rounding.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/spline/SplineStep/SegmentBuilders.h"
#include "engine/spline/tests/SplineTestSupport.h"
#include "platform/math/Vector.h"

namespace pm = platform::math;
using Tamber::tbBezierEnd;
using Tamber::tbSplineStep;
using Tamber::Vec3;
using Tamber::testing::ExpectEmptyStep;
using Tamber::testing::ExpectNear;
using Tamber::testing::ExpectOrthonormalFrame;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr Vec3 kUnitScale{1.0f, 1.0f, 1.0f};

// The number of steps sets the sampling: step k lies at t = k / (count - 1), so both ends are
// included.
std::vector<tbSplineStep> Bezier(const tbBezierEnd& from, const tbBezierEnd& to, int count,
                                 float* length = nullptr) {
    std::vector<tbSplineStep> steps(count);
    const auto segment = Tamber::BuildBezierSteps(from, to, kUnitScale, {}, steps);
    if (length != nullptr) {
        *length = segment.length;
    }
    return steps;
}

}  // namespace

TEST(BezierSteps, StraightSegmentIsEvenlySampledAndUnturned) {
    // An end is a position, then yaw, pitch and roll, then the handle length and the easing flag.
    // Handles of a third of the length make the cubic linear in t, which is why the samples come
    // out evenly spaced.
    const tbBezierEnd from{{0, 0, 0}, {0, 0, 0}, 10.0f / 3.0f, 0};
    const tbBezierEnd to{{0, 0, 10}, {0, 0, 0}, 10.0f / 3.0f, 0};
    float length = 0;
    const auto steps = Bezier(from, to, 11, &length);
    EXPECT_NEAR(length, 10.0f, 1e-5f);
    for (int k = 0; k < 11; ++k) {
        SCOPED_TRACE(k);
        ExpectNear(steps[k].position, {0, 0, static_cast<float>(k)}, 1e-5f);
        EXPECT_NEAR(steps[k].distance, static_cast<float>(k), 1e-5f);
        ExpectNear(steps[k].forward, {0, 0, 1}, 1e-6f);
        ExpectNear(steps[k].up, {0, 1, 0}, 1e-6f);
        ExpectNear(steps[k].side, {1, 0, 0}, 1e-6f);
        ExpectOrthonormalFrame(steps[k]);
    }
    // Exact on purpose: the first distance is zero and the last is the very value returned as the
    // length, not a second sum that could round differently.
    EXPECT_EQ(steps[0].distance, 0.0f);
    EXPECT_EQ(steps[10].distance, length);
}

TEST(BezierSteps, QuarterCircleMatchesHandComputedSamples) {
    // From the origin facing +z to (8, 0, 8) facing +x, control points
    // (0, 0, 4) and (4, 0, 8). At t = 1/2 the weights are 1/8, 3/8, 3/8, 1/8.
    const tbBezierEnd from{{0, 0, 0}, {0, 0, 0}, 4.0f, 0};
    const tbBezierEnd to{{8, 0, 8}, {kPi / 2.0f, 0, 0}, 4.0f, 0};
    float length = 0;
    const auto steps = Bezier(from, to, 3, &length);
    // The middle sample is x = 1.5 + 1 = 2.5 and z = 1.5 + 3 + 1 = 5.5. Both chords have length
    // sqrt(2.5^2 + 5.5^2) = sqrt 36.5, and the segment's length is their sum, not the true arc
    // length.
    const float chord = std::sqrt(36.5f);
    // Inner steps face the next sample, here (8, 8) - (2.5, 5.5) = (5.5, 2.5), while the two end
    // steps take the direction of their nodes.
    const Vec3 middleForward{5.5f / chord, 0, 2.5f / chord};
    struct Expected {
        Vec3 position, forward, side;
        float distance;
    };
    const Expected expected[] = {
        {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 0.0f},
        {{2.5f, 0, 5.5f}, middleForward, {middleForward.z, 0, -middleForward.x}, chord},
        {{8, 0, 8}, {1, 0, 0}, {0, 0, -1}, 2.0f * chord},
    };
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        ExpectNear(steps[k].position, expected[k].position, 1e-5f);
        ExpectNear(steps[k].forward, expected[k].forward, 1e-6f);
        ExpectNear(steps[k].side, expected[k].side, 1e-6f);
        ExpectNear(steps[k].up, {0, 1, 0}, 1e-6f);
        EXPECT_NEAR(steps[k].distance, expected[k].distance, 1e-5f);
        ExpectOrthonormalFrame(steps[k]);
    }
    EXPECT_EQ(length, steps[2].distance);

    // At t = 1/4 the weights are 27/64, 27/64, 9/64 and 1/64.
    const auto fine = Bezier(from, to, 5);
    ExpectNear(fine[1].position, {44.0f / 64.0f, 0, 188.0f / 64.0f}, 1e-5f);
    // The end steps are left out because their forward comes from the nodes: step 0 faces +z, not
    // its chord.
    for (int k = 1; k < 4; ++k) {
        ExpectNear(fine[k].forward, pm::Normalize(fine[k + 1].position - fine[k].position), 1e-6f);
        ExpectOrthonormalFrame(fine[k]);
    }
}

TEST(BezierSteps, HalfLoopKeepsItsSideAndEndsUpsideDown) {
    // Up and over from the origin facing +z to (0, 20, 0) facing -z, upside
    // down (pitch of half a turn). The curve is y = 60t^2 - 40t^3,
    // z = 24t(1 - t).
    const tbBezierEnd from{{0, 0, 0}, {0, 0, 0}, 8.0f, 0};
    // Half a turn of pitch makes this end face -z, so its control point, 8 units back along that,
    // is (0, 20, 8).
    const tbBezierEnd to{{0, 20, 0}, {0, kPi, 0}, 8.0f, 0};
    const int n = 21;
    float length = 0;
    const auto steps = Bezier(from, to, n, &length);
    double expectedLength = 0;
    for (int k = 0; k < n; ++k) {
        SCOPED_TRACE(k);
        const double t = k / 20.0;
        ExpectNear(steps[k].position,
                   {0, static_cast<float>(60 * t * t - 40 * t * t * t), static_cast<float>(24 * t * (1 - t))},
                   2e-5f);
        // The whole curve lies in the plane x = 0, so one side vector serves throughout, even
        // where the track is vertical or upside down.
        ExpectNear(steps[k].side, {1, 0, 0}, 1e-5f);
        ExpectOrthonormalFrame(steps[k], 1e-5f);
        if (k > 0) {
            expectedLength += pm::Length(steps[k].position - steps[k - 1].position);
            EXPECT_NEAR(steps[k].distance, expectedLength, 1e-4);
            // No frame flips from one step to the next.
            EXPECT_GT(pm::Dot(steps[k].up, steps[k - 1].up), 0.9f);
        }
        if (k > 0 && k < n - 1) {
            ExpectNear(steps[k].forward, pm::Normalize(steps[k + 1].position - steps[k].position), 1e-5f);
        }
    }
    // Half-way up the loop the track is vertical and the up vector faces the
    // inside of the loop.
    ExpectNear(steps[10].position, {0, 10, 6}, 1e-5f);
    // Not exactly -1, because the step faces the next sample, (0, 11.495, 5.94), which leans
    // slightly off the vertical.
    EXPECT_LT(steps[10].up.z, -0.99f);
    ExpectNear(steps[n - 1].forward, {0, 0, -1}, 1e-6f);
    ExpectNear(steps[n - 1].up, {0, -1, 0}, 1e-6f);
    EXPECT_EQ(steps[n - 1].distance, length);
}

TEST(BezierSteps, RollIsSpreadOverTheSegmentAsTheEasingFlagsAsk) {
    // A straight from a node rolled a quarter turn (up +x) to an unrolled one:
    // the missing twist is a quarter turn about the forward axis.
    const float twist = kPi / 2.0f;
    const int n = 10;
    struct Case {
        float outEasing, inEasing;
        double (*angle)(double s, double n);
    };
    // Each function gives the share of the twist reached at step s. Halfway, at s = 5, it is 0.5
    // without easing and with both flags, about 0.293 with the out flag alone and about 0.707 with
    // the in flag alone. The values 0.9 and 1.7 show that a flag is set from 1 on and that its
    // size has no further effect.
    const Case cases[] = {
        {0.0f, 0.0f, [](double s, double n) { return s / n; }},
        {0.9f, 0.9f, [](double s, double n) { return s / n; }},
        {1.0f, 1.7f,
         [](double s, double n) { return 1.0 - (std::cos(std::numbers::pi * s / n) + 1.0) / 2.0; }},
        {1.0f, 0.0f, [](double s, double n) { return 1.0 - std::cos(std::numbers::pi / 2.0 * s / n); }},
        {0.0f, 1.0f, [](double s, double n) { return std::sin(std::numbers::pi / 2.0 * s / n); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "easing out " << c.outEasing << " in " << c.inEasing);
        const tbBezierEnd from{{0, 0, 0}, {0, 0, kPi / 2.0f}, 3.0f, c.outEasing};
        const tbBezierEnd to{{0, 0, 9}, {0, 0, 0}, 3.0f, c.inEasing};
        const auto steps = Bezier(from, to, n);
        // The share is s / n, not s / (n - 1), so step 8 has 0.8 of the twist and the formula
        // never reaches the whole of it. The last step is checked apart: it takes the end node's
        // frame exactly.
        for (int s = 0; s < n - 1; ++s) {
            SCOPED_TRACE(s);
            const double angle = c.angle(s, n) * twist;
            // An angle of zero gives the rolled node's up, +x, and a quarter turn gives +y;
            // without easing, step 5 is at 45 degrees.
            ExpectNear(steps[s].up,
                       {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle)), 0}, 1e-5f);
            ExpectOrthonormalFrame(steps[s], 1e-5f);
        }
        ExpectNear(steps[n - 1].up, {0, 1, 0}, 1e-6f);
        ExpectNear(steps[n - 1].side, {1, 0, 0}, 1e-6f);
    }
}

TEST(BezierSteps, ScaleMovesSamplesAboutThePivot) {
    // A straight along +x from 1 to 4, sampled at 1, 2, 3, 4.
    const tbBezierEnd from{{1, 0, 0}, {kPi / 2.0f, 0, 0}, 1.0f, 0};
    const tbBezierEnd to{{4, 0, 0}, {kPi / 2.0f, 0, 0}, 1.0f, 0};
    struct Case {
        Vec3 scale, pivot;
        float expectedX[4];
    };
    // A sample moves to pivot + (x - pivot) x scale: with scale 2 about 1, the sample at 4 goes to
    // 1 + 3 x 2 = 7. With unit scale the pivot has no effect, however far away it is.
    const Case cases[] = {
        {{1, 1, 1}, {100, 100, 100}, {1, 2, 3, 4}},
        {{2, 1, 1}, {0, 0, 0}, {2, 4, 6, 8}},
        {{2, 1, 1}, {1, 0, 0}, {1, 3, 5, 7}},
    };
    for (const Case& c : cases) {
        std::vector<tbSplineStep> steps(4);
        const auto segment = Tamber::BuildBezierSteps(from, to, c.scale, c.pivot, steps);
        for (int k = 0; k < 4; ++k) {
            ExpectNear(steps[k].position, {c.expectedX[k], 0, 0}, 1e-5f);
        }
        // The length is that of the scaled samples, 6 in the last two cases, but the control
        // points are returned unscaled at 2 and 3 in all three.
        EXPECT_NEAR(segment.length, c.expectedX[3] - c.expectedX[0], 1e-5f);
        ExpectNear(segment.outControlPoint, {2, 0, 0}, 1e-6f);
        ExpectNear(segment.inControlPoint, {3, 0, 0}, 1e-6f);
    }
}

TEST(BezierSteps, BezierPointUsesTheBernsteinWeights) {
    const Vec3 p0{0, 0, 0}, c0{0, 0, 8}, c1{0, 8, 8}, p1{8, 8, 8};
    ExpectNear(Tamber::BezierPoint(p0, c0, c1, p1, 0.0f), p0, 0.0f);
    ExpectNear(Tamber::BezierPoint(p0, c0, c1, p1, 1.0f), p1, 0.0f);
    // With weights 1/8, 3/8, 3/8, 1/8: x = 1, y = 3 + 1 = 4, z = 3 + 3 + 1 = 7.
    ExpectNear(Tamber::BezierPoint(p0, c0, c1, p1, 0.5f), {1, 4, 7}, 1e-6f);
}

TEST(CatmullRomSteps, EvenCollinearPointsGiveEvenFlatSteps) {
    std::vector<tbSplineStep> steps(6);
    // The segment runs between the two middle points, 10 to 20; the outer two just shape its
    // tangents. Six steps leave five intervals of 2.
    const float length = Tamber::BuildCatmullRomSteps({0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}, steps);
    EXPECT_NEAR(length, 10.0f, 1e-5f);
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        ExpectNear(steps[k].position, {10.0f + 2.0f * static_cast<float>(k), 0, 0}, 1e-5f);
        ExpectNear(steps[k].forward, {1, 0, 0}, 1e-6f);
        ExpectNear(steps[k].side, {0, 0, -1}, 1e-6f);
        ExpectNear(steps[k].up, {0, 1, 0}, 1e-6f);
        // Catmull-Rom segments write no distances.
        EXPECT_EQ(steps[k].distance, 0.0f);
        ExpectOrthonormalFrame(steps[k]);
    }
}

TEST(CatmullRomSteps, CurvedSegmentPassesThroughItsMiddlePoint) {
    std::vector<tbSplineStep> steps(3);
    Tamber::BuildCatmullRomSteps({0, 0, 0}, {10, 0, 0}, {20, 0, 10}, {30, 0, 10}, steps);
    ExpectNear(steps[0].position, {10, 0, 0}, 1e-6f);
    // At the middle the weights are -1/16, 9/16, 9/16 and -1/16: x = (90 + 180 - 30) / 16 = 15 and
    // z = (90 - 10) / 16 = 5.
    ExpectNear(steps[1].position, {15, 0, 5}, 1e-5f);
    ExpectNear(steps[2].position, {20, 0, 10}, 1e-5f);
    // Unlike a Bezier segment, this one has no node direction to use, so even the first step faces
    // its next sample.
    const Vec3 forward = pm::Normalize(steps[1].position - steps[0].position);
    ExpectNear(steps[0].forward, forward, 1e-6f);
    ExpectNear(steps[0].side, pm::Normalize(Vec3{forward.z, 0, -forward.x}), 1e-6f);
    // The last step copies the frame before it, at its own position.
    ExpectNear(steps[2].forward, steps[1].forward, 0.0f);
    ExpectNear(steps[2].up, steps[1].up, 0.0f);
    // Row 3 of the matrix holds the position. It has to be set again after the frame is copied, or
    // the last matrix would stay at the step before.
    EXPECT_EQ(steps[2].matrix.m[3][0], steps[2].position.x);
    EXPECT_EQ(steps[2].matrix.m[3][2], steps[2].position.z);
}

TEST(CatmullRomSteps, VerticalSegmentKeepsAFiniteSide) {
    std::vector<tbSplineStep> steps(4);
    Tamber::BuildCatmullRomSteps({0, 0, 0}, {0, 10, 0}, {0, 20, 0}, {0, 30, 0}, steps);
    for (const auto& step : steps) {
        // The usual side, (forward.z, 0, -forward.x), has no length when the track is vertical and
        // cannot be normalised, so a fixed +x takes its place. Up then follows as forward x side =
        // (0, 0, -1).
        ExpectNear(step.side, {1, 0, 0}, 0.0f);
        ExpectNear(step.up, {0, 0, -1}, 1e-6f);
    }
}

TEST(StepAtDistance, InterpolatesBetweenNeighbours) {
    const tbBezierEnd from{{0, 0, 0}, {0, 0, 0}, 10.0f / 3.0f, 0};
    const tbBezierEnd to{{0, 0, 10}, {0, 0, 0}, 10.0f / 3.0f, 0};
    const auto steps = Bezier(from, to, 11);
    struct Case {
        float distance, expectedZ, expectedDistance;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f},
        {2.5f, 2.5f, 2.5f},
        {7.25f, 7.25f, 7.25f},
        {steps[10].distance, 10.0f, steps[10].distance},
        // Beyond the end: the last step unchanged, its distance included.
        {12.0f, 10.0f, steps[10].distance},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        const tbSplineStep step = Tamber::StepAtDistance(steps, c.distance);
        ExpectNear(step.position, {0, 0, c.expectedZ}, 1e-5f);
        // Inside the segment the result carries the distance that was asked for, not that of a
        // neighbouring step.
        EXPECT_EQ(step.distance, c.expectedDistance);
        ExpectOrthonormalFrame(step);
    }
}

TEST(StepAtDistance, SkipsIntervalsOfZeroLength) {
    std::vector<tbSplineStep> steps(3);
    steps[0].position = {0, 0, 0};
    steps[1].position = {0, 0, 0};
    steps[2].position = {0, 0, 5};
    for (auto& step : steps) {
        step.forward = {0, 0, 1};
        step.up = {0, 1, 0};
    }
    // The distances are now 0, 0 and 5. A lookup at 0 must not divide by the empty first interval,
    // and one at 2 has to land 2/5 of the way through the second, at z = 2.
    steps[2].distance = 5.0f;
    const tbSplineStep atStart = Tamber::StepAtDistance(steps, 0.0f);
    ExpectNear(atStart.position, {0, 0, 0}, 0.0f);
    EXPECT_TRUE(std::isfinite(atStart.matrix.m[3][2]));
    ExpectNear(Tamber::StepAtDistance(steps, 2.0f).position, {0, 0, 2}, 1e-6f);
}

TEST(StepAtDistance, FewStepsGiveTheLastOrAnEmptyStep) {
    // With no steps there is nothing to copy and a default step comes back; a single step has no
    // interval and is returned whatever the distance.
    ExpectEmptyStep(Tamber::StepAtDistance({}, 1.0f));
    std::vector<tbSplineStep> one(1);
    one[0].position = {1, 2, 3};
    ExpectNear(Tamber::StepAtDistance(one, 1.0f).position, {1, 2, 3}, 0.0f);
}

TEST(StepAtParameter, CopiesTheStepAtOrBeforeTheParameter) {
    const tbBezierEnd from{{0, 0, 0}, {0, 0, 0}, 4.0f, 0};
    const tbBezierEnd to{{8, 0, 8}, {kPi / 2.0f, 0, 0}, 4.0f, 0};
    const auto steps = Bezier(from, to, 5);
    struct Case {
        float t;
        int index;
    };
    // Five steps make four intervals, so the index is 4t rounded down and held within 0 to 4: 0.3
    // gives 1.2 and step 1, 0.99 gives 3.96 and step 3. Nothing is interpolated.
    const Case cases[] = {{0.0f, 0}, {0.3f, 1}, {0.99f, 3}, {1.0f, 4}, {1.5f, 4}, {-0.5f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        // The position comes from the caller and replaces the step's own, in the matrix as well;
        // the frame and distance stay those of the step.
        const Vec3 moved{1, 2, 3};
        const tbSplineStep step = Tamber::StepAtParameter(steps, c.t, moved);
        ExpectNear(step.forward, steps[c.index].forward, 0.0f);
        EXPECT_EQ(step.distance, steps[c.index].distance);
        ExpectNear(step.position, moved, 0.0f);
        EXPECT_EQ(step.matrix.m[3][1], 2.0f);
    }
}

TEST(Easing, FlagsCountFromOne) {
    EXPECT_FALSE(Tamber::IsEasingSet(0.0f));
    // A plain test for non-zero would wrongly accept 0.9 here and -3 below.
    EXPECT_FALSE(Tamber::IsEasingSet(0.9f));
    EXPECT_TRUE(Tamber::IsEasingSet(1.0f));
    EXPECT_TRUE(Tamber::IsEasingSet(1.7f));
    EXPECT_FALSE(Tamber::IsEasingSet(-3.0f));
}

// The Catmull-Rom test depends on this default: it expects distances of zero in steps the builder
// never gave one.
TEST(SplineStep, DefaultStepIsEmptyWithIdentityMatrix) {
    ExpectEmptyStep(tbSplineStep{});
}
