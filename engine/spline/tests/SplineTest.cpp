/*
 * Checks nodes, their step storage and the curves built from them. Nodes are added first; then
 * ComputeBounds builds Bezier steps or ComputeLengths builds Catmull-Rom steps, and only after
 * that do lengths, steps and evaluation have meaning. Each segment's steps are kept in the node
 * where it starts, so the last node contributes none. Later tests read the curve back by global
 * step index, by fraction of the length and by distance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "engine/spline/FollowSpline/FollowSpline.h"
#include "engine/spline/Spline/Spline.h"
#include "engine/spline/SplineNode/SplineNode.h"
#include "engine/spline/SplineSet/SplineSet.h"
#include "engine/spline/tests/SplineFixture.h"
#include "engine/spline/tests/SplineTestSupport.h"
#include "platform/math/Vector.h"
#include "platform/os/Fatal.h"

namespace pm = platform::math;
using Tamber::tbISplineNode;
using Tamber::tbSpline;
using Tamber::tbSplineStep;
using Tamber::Vec3;
using Tamber::testing::ExpectEmptyStep;
using Tamber::testing::ExpectNear;
using Tamber::testing::ExpectOrthonormalFrame;
using Tamber::testing::SplineTest;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

}  // namespace

TEST_F(SplineTest, NodeTakesItsFrameFromTheRotationAndIsInvisible) {
    tbSpline* spline = dynamic_cast<tbSpline*>(m_Manager->CreateSpline(L"S", {}, {}, 0, nullptr));
    tbISplineNode* node =
        spline->AddNode(L"A", {1, 2, 3}, {kPi / 2.0f, 0, 0}, 7, 1.0f, 2.0f, 1.0f, 0.5f, 0, nullptr);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetName(), L"A");
    ExpectNear(node->GetPosition(), {1, 2, 3}, 0.0f);
    // A zero rotation faces +z, and a yaw of a quarter turn swings that to +x. The orientation
    // vector is then up cross direction: (0, 1, 0) x (1, 0, 0) = (0, 0, -1).
    ExpectNear(node->GetDirection(), {1, 0, 0}, 1e-6f);
    ExpectNear(node->GetUp(), {0, 1, 0}, 1e-6f);
    ExpectNear(node->GetOrientation(), {0, 0, -1}, 1e-6f);
    EXPECT_EQ(node->GetVisible(), 0);
    EXPECT_EQ(node->GetEnabled(), 1);
    EXPECT_EQ(node->GetStepCount(), 7);
    EXPECT_EQ(node->GetInTangentLength(), 1.0f);
    EXPECT_EQ(node->GetOutTangentLength(), 2.0f);
    EXPECT_EQ(node->GetUserValue1(), 1.0f);
    EXPECT_EQ(node->GetUserValue2(), 0.5f);
    EXPECT_EQ(spline->FindNode(L"A"), node);
    EXPECT_EQ(spline->FindNode(L"B"), nullptr);
    // A name already in the list gives the existing node.
    EXPECT_EQ(spline->AddNode(L"A", {}, {}, 3, 0, 0, 0, 0, 0, nullptr), node);
    // The repeated AddNode above must not have lengthened the list.
    EXPECT_EQ(spline->GetNodeCount(), 1);
}

TEST_F(SplineTest, SetStepCountKeepsStepsWithinCapacityAndRenewsThemBeyond) {
    tbSpline* spline = dynamic_cast<tbSpline*>(m_Manager->CreateSpline(L"S", {}, {}, 0, nullptr));
    auto* node =
        dynamic_cast<Tamber::tbSplineNode*>(spline->AddNode(L"A", {}, {}, 4, 0, 0, 0, 0, 0, nullptr));
    tbSplineStep marked;
    marked.distance = 5.0f;
    node->SetStep(1, marked);
    // Shrinking lowers the count but leaves the storage alone, so going back to 4 finds the marked
    // step as it was.
    node->SetStepCount(3);
    EXPECT_EQ(node->GetStepCount(), 3);
    EXPECT_EQ(node->GetStep(1)->distance, 5.0f);
    node->SetStepCount(4);
    EXPECT_EQ(node->GetStep(1)->distance, 5.0f);
    EXPECT_EQ(node->GetStepCapacity(), 4);
    node->SetStepCount(5);
    // Beyond the capacity, the new one is the larger of twice the old and the requested count: 5
    // steps on a capacity of 4 give 8, while 20 on 8 give 20, as doubling would reach only 16. The
    // old steps are not carried over.
    EXPECT_EQ(node->GetStepCapacity(), 8);
    ExpectEmptyStep(*node->GetStep(1));
    node->SetStepCount(20);
    EXPECT_EQ(node->GetStepCapacity(), 20);
}

TEST_F(SplineTest, ConstructorsWithoutARecordAreFatal) {
    struct Case {
        void (*make)();
        const char* message;
    };
    // Lambdas without captures convert to plain function pointers, which lets one table hold a
    // different constructor call in each row.
    const Case cases[] = {
        {[] { Tamber::tbSplineNode node(nullptr); }, "SplineNode constructor error"},
        {[] { Tamber::tbSpline spline(nullptr); }, "Spline constructor error"},
        {[] { Tamber::tbSplineSet set(nullptr); }, "SplineSet constructor error"},
        {[] { Tamber::tbFollowSpline follow(nullptr); }, "FollowSpline constructor error"},
        // A record of another kind is refused the same way.
        {[] {
             const Tamber::tbDescSplineSet wrong(L"x");
             Tamber::tbSplineNode node(&wrong);
         },
         "SplineNode constructor error"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::os::CaptureFatalMessage(c.make), c.message);
    }
}

TEST_F(SplineTest, OneNodeSplineHasNoLengthAndEvaluatesEmpty) {
    tbSpline* spline = dynamic_cast<tbSpline*>(m_Manager->CreateSpline(L"S", {}, {}, 0, nullptr));
    // The node is given 10 steps, but without a second node there is no segment to spread them
    // over, so none is counted or returned.
    spline->AddNode(L"0", {5, 0, 0}, {}, 10, 1, 1, 0, 0, 0, nullptr);
    spline->ComputeBounds();
    EXPECT_EQ(spline->GetLength(), 0.0f);
    EXPECT_EQ(spline->GetTotalStepCount(), 0);
    EXPECT_EQ(spline->GetStep(0), nullptr);
    ExpectEmptyStep(spline->Evaluate(0.0f));
    ExpectEmptyStep(spline->GetStepAtDistance(0.0f));
}

TEST_F(SplineTest, BoundsIgnoreTheLastNode) {
    tbSpline* spline = dynamic_cast<tbSpline*>(m_Manager->CreateSpline(L"S", {}, {}, 0, nullptr));
    const float xs[] = {0.0f, 10.0f, 100.0f};
    for (int i = 0; i < 3; ++i) {
        spline->AddNode(std::to_wstring(i), {xs[i], 0, 0}, {kPi / 2.0f, 0, 0}, 4, 1, 1, 0, 0, 0, nullptr);
    }
    spline->ComputeBounds();
    ExpectNear(spline->GetBoundingBox().min, {0, 0, 0}, 0.0f);
    // The node at x = 100 is left out, so the box ends at 10 and its centre is at 5, although the
    // length below still covers the whole 100.
    ExpectNear(spline->GetBoundingBox().max, {10, 0, 0}, 0.0f);
    ExpectNear(spline->GetCentre(), {5, 0, 0}, 0.0f);
    // Two segments of 4 steps.
    EXPECT_EQ(spline->GetTotalStepCount(), 8);
    EXPECT_NEAR(spline->GetLength(), 100.0f, 0.5f);
}

TEST_F(SplineTest, StepDistancesRestartInEverySegment) {
    tbSpline* spline = dynamic_cast<tbSpline*>(m_Manager->CreateSpline(L"S", {}, {}, 0, nullptr));
    const Vec3 positions[] = {{0, 0, 0}, {10, 0, 10}, {10, 5, 30}, {-5, 5, 40}};
    const Vec3 rotations[] = {{0, 0, 0}, {kPi / 2.0f, 0, 0.3f}, {0, -0.2f, 0}, {-kPi / 2.0f, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        // Uneven positions and rotations make real curves, so the checks below do not hold merely
        // because the steps lie on a line.
        spline->AddNode(std::to_wstring(i), positions[i], rotations[i], 12, 6.0f, 6.0f, 0, 0, 0, nullptr);
    }
    spline->ComputeBounds();
    float total = 0.0f;
    for (int segment = 0; segment < 3; ++segment) {
        SCOPED_TRACE(segment);
        const tbISplineNode* node = spline->GetNode(segment);
        EXPECT_EQ(node->GetStep(0)->distance, 0.0f);
        ExpectNear(node->GetStep(0)->position, positions[segment], 1e-5f);
        // Step 11 is the last of 12 and sits on the next node, so neighbouring segments share the
        // point where they meet.
        ExpectNear(node->GetStep(11)->position, positions[segment + 1], 1e-4f);
        // Distances are sums of the straight pieces between steps, not the exact arc length, so
        // the walk is repeated here in the same way.
        float walked = 0.0f;
        for (int k = 1; k < 12; ++k) {
            walked += pm::Length(node->GetStep(k)->position - node->GetStep(k - 1)->position);
            EXPECT_NEAR(node->GetStep(k)->distance, walked, 1e-4f);
            EXPECT_GT(node->GetStep(k)->distance, node->GetStep(k - 1)->distance);
            ExpectOrthonormalFrame(*node->GetStep(k), 1e-5f);
        }
        // Compared exactly, since a segment's length is the distance stored in its last step.
        EXPECT_EQ(node->GetStep(11)->distance, node->GetLength());
        total += node->GetLength();
        // The segment's end holds the next node's in control point.
        const tbISplineNode* next = spline->GetNode(segment + 1);
        // The in control point lies behind the next node, against its direction, by its in tangent
        // length.
        ExpectNear(next->GetInControlPoint(),
                   next->GetPosition() - next->GetDirection() * next->GetInTangentLength(), 1e-5f);
    }
    // Although step distances restart at zero, the spline's length is the sum over its segments.
    EXPECT_FLOAT_EQ(spline->GetLength(), total);
}

TEST_F(SplineTest, GlobalStepIndicesWalkTheSegments) {
    // Two segments of length 9 with 10 steps each put the steps 1 apart.
    tbSpline* spline = MakeStraight(L"S", {0, 0, 0}, {0, 0, 18}, {}, 2, 10);
    EXPECT_EQ(spline->GetTotalStepCount(), 20);
    // With 10 steps per segment, index 10 is the first step of the second one. It has the same
    // position as index 9, because the joint is stored twice.
    EXPECT_EQ(spline->GetStep(10), spline->GetNode(1)->GetStep(0));
    ExpectNear(spline->GetStep(9)->position, spline->GetStep(10)->position, 1e-5f);
    // Reading past the last index, 19, gives the last step, whereas the write past the end further
    // down changes nothing and still returns 1.
    EXPECT_EQ(spline->GetStep(25), spline->GetNode(1)->GetStep(9));
    EXPECT_EQ(spline->GetStep(3), spline->GetNode(0)->GetStep(3));
    tbSplineStep marked;
    marked.distance = 77.0f;
    spline->SetStep(12, marked);
    EXPECT_EQ(spline->GetNode(1)->GetStep(2)->distance, 77.0f);
    // Past the end nothing is written.
    EXPECT_EQ(spline->SetStep(40, marked), 1);
    EXPECT_NE(spline->GetNode(1)->GetStep(9)->distance, 77.0f);
}

TEST_F(SplineTest, EvaluateFollowsTheFractionOfTheLength) {
    // Each segment is 10 long with 11 steps, so the steps are 1 apart and the expected z is the
    // fraction times 20.
    tbSpline* spline = MakeStraight(L"S", {0, 0, 0}, {0, 0, 20}, {}, 2, 11);
    EXPECT_NEAR(spline->GetLength(), 20.0f, 1e-4f);
    struct Case {
        float fraction, z;
    };
    // A fraction of 0.6 means 12 along the spline, 2 into the second segment. A tiny excess over 1
    // counts as the end; 1.5, tested after the loop, is too far and gives an empty step.
    const Case cases[] = {{0.0f, 0.0f}, {0.25f, 5.0f}, {0.6f, 12.0f}, {1.0f, 20.0f}, {1.00001f, 20.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fraction);
        const tbSplineStep step = spline->Evaluate(c.fraction);
        ExpectNear(step.position, {0, 0, c.z}, 1e-4f);
        ExpectNear(step.forward, {0, 0, 1}, 1e-6f);
        ExpectOrthonormalFrame(step);
    }
    ExpectEmptyStep(spline->Evaluate(1.5f));
    EXPECT_EQ(spline->GetSegmentAt(0.0f), 0);
    // 0.75 of 20 is 15, past the joint at 10. Beyond the end the result is the number of segments,
    // 2, which is not a valid segment index.
    EXPECT_EQ(spline->GetSegmentAt(0.75f), 1);
    EXPECT_EQ(spline->GetSegmentAt(1.5f), 2);
}

TEST_F(SplineTest, StepAtDistanceAtTheStartInsideAtTheEndAndBeyond) {
    tbSpline* spline = MakeStraight(L"S", {0, 0, 0}, {0, 0, 20}, {}, 2, 11);
    const float length = spline->GetLength();
    struct Case {
        float distance, z, stepDistance;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f},
        {3.5f, 3.5f, 3.5f},
        // Inside the second segment the distance counts from its start.
        {13.25f, 13.25f, 3.25f},
        {length, 20.0f, spline->GetNode(1)->GetLength()},
        // Rounding past the end is still the end.
        {length * 1.00001f, 20.0f, spline->GetNode(1)->GetLength()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        // Distances between two steps are interpolated: 3.5 lies halfway between steps 3 and 4.
        const tbSplineStep step = spline->GetStepAtDistance(c.distance);
        ExpectNear(step.position, {0, 0, c.z}, 1e-4f);
        EXPECT_NEAR(step.distance, c.stepDistance, 1e-4f);
        ExpectOrthonormalFrame(step);
    }
    // A whole unit past the end is more than rounding, so the step is empty instead of being held
    // at the end.
    ExpectEmptyStep(spline->GetStepAtDistance(length + 1.0f));
}

TEST_F(SplineTest, CatmullRomLengthsSpanEverySegment) {
    tbSpline* spline = dynamic_cast<tbSpline*>(m_Manager->CreateSpline(L"S", {}, {}, 0, nullptr));
    for (int i = 0; i < 4; ++i) {
        // The tangent lengths are zero because this curve takes its tangents from the neighbouring
        // nodes.
        spline->AddNode(std::to_wstring(i), {10.0f * static_cast<float>(i), 0, 0}, {}, 6, 0, 0, 0, 0, 0,
                        nullptr);
    }
    spline->ComputeLengths();
    EXPECT_NEAR(spline->GetLength(), 30.0f, 1e-4f);
    // The end segments use their own end node for the missing neighbour.
    ExpectNear(spline->GetNode(0)->GetStep(5)->position, {10, 0, 0}, 1e-5f);
    ExpectNear(spline->GetNode(2)->GetStep(0)->position, {20, 0, 0}, 1e-5f);
    // The nodes face +z, yet the step faces +x: its frame follows the curve and not the node
    // rotations.
    ExpectNear(spline->GetNode(1)->GetStep(2)->forward, {1, 0, 0}, 1e-6f);
}

TEST_F(SplineTest, CatmullRomInnerTangentsSpanTheNeighbouringNodes) {
    // Four nodes on three sides of a square. The tangent at a node is half the
    // chord between its neighbours: at B (4, 0, 4), at C (-4, 0, 4), and at the
    // end A, which stands in for its missing neighbour, (4, 0, 0). The Hermite
    // weights at t = 1/4 are 0.84375, 0.140625, 0.15625 and -0.046875, and at
    // t = 1/2 0.5, 0.125, 0.5 and -0.125.
    tbSpline* spline = dynamic_cast<tbSpline*>(m_Manager->CreateSpline(L"S", {}, {}, 0, nullptr));
    const Vec3 nodes[] = {{0, 0, 0}, {8, 0, 0}, {8, 0, 8}, {0, 0, 8}};
    for (int i = 0; i < 4; ++i) {
        spline->AddNode(std::to_wstring(i), nodes[i], {}, 5, 0, 0, 0, 0, 0, nullptr);
    }
    spline->ComputeLengths();
    // Five steps put step k at t = k/4. For B to C at step 1, x = 8 * 0.84375 + 4 * 0.140625 + 8 *
    // 0.15625 + 4 * 0.046875 = 8.75, and z = 4 * 0.140625 + 8 * 0.15625 - 4 * 0.046875 = 1.625.
    // For A to B at step 2, z is the end tangent's share alone, -0.125 * 4 = -0.5.
    const struct {
        int node, step;
        Vec3 position;
    } cases[] = {
        // B to C bulges out by the tangents' difference over eight.
        {1, 1, {8.75f, 0, 1.625f}},
        {1, 2, {9.0f, 0, 4.0f}},
        {1, 3, {8.75f, 0, 6.375f}},
        // A to B dips away from C's side.
        {0, 2, {4.0f, 0, -0.5f}},
        // C to D mirrors A to B.
        {2, 2, {4.0f, 0, 8.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "node " << c.node << " step " << c.step);
        ExpectNear(spline->GetNode(c.node)->GetStep(c.step)->position, c.position, 1e-5f);
    }
}
