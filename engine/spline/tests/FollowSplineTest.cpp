/*
 * Drives columns of nodes along a chain of splines and compares where they stand with positions
 * and frames worked out by plain geometry. The fixture builds the chain, MakeColumn the members
 * and their nodes, and Follow hands both to the manager; an Advance or Update then moves the
 * leader and places the nodes behind it. Expected turns a distance along the whole chain into the
 * position, forward and up to compare with. The chain is 20 + 10 sqrt 2, about 34.142 feet long,
 * and many of the start distances and speeds below are chosen around that end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/core/Node/Node.h"
#include "engine/core/Parameters/CoreDescs.h"
#include "engine/spline/FollowSpline/FollowSpline.h"
#include "engine/spline/Spline/Spline.h"
#include "engine/spline/tests/SplineFixture.h"
#include "engine/spline/tests/SplineTestSupport.h"
#include "platform/math/Vector.h"

namespace pm = platform::math;
using Tamber::tbFollowSpline;
using Tamber::tbFollowSplineInstance;
using Tamber::tbISpline;
using Tamber::Vec3;
using Tamber::testing::ExpectNear;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
const float kRoot2 = std::sqrt(2.0f);
// Along the climbing straight: forward (0, 1, 1) / sqrt 2, up (0, 1, -1) / sqrt 2.
const Vec3 kClimbForward{0, 1.0f / kRoot2, 1.0f / kRoot2};
const Vec3 kClimbUp{0, 1.0f / kRoot2, -1.0f / kRoot2};

// Two splines end to end: a level straight from the origin along +z for 20
// feet (two segments), then a straight that climbs at 45 degrees from
// (0, 0, 20) to (0, 10, 30).
class FollowSplineTest : public Tamber::testing::SplineTest {
protected:
    void SetUp() override {
        SplineTest::SetUp();
        // Eleven steps to a segment put the level's steps 1 foot apart in two segments of 10 feet,
        // and the climb's about 1.414 feet apart in its single segment. A negative pitch points
        // the climb upwards.
        m_Chain.push_back(MakeStraight(L"Level", {0, 0, 0}, {0, 0, 20}, {}, 2, 11));
        m_Chain.push_back(MakeStraight(L"Climb", {0, 0, 20}, {0, 10, 30}, {0, -kPi / 4.0f, 0}, 1, 11));
    }

    // The point `s` feet from the start of the chain, with its frame.
    static void Expected(float s, Vec3& position, Vec3& forward, Vec3& up) {
        // The joint at exactly 20 feet counts as level; the frame changes abruptly there, so tests
        // keep their members off it.
        if (s <= 20.0f) {
            position = {0, 0, s};
            forward = {0, 0, 1};
            up = {0, 1, 0};
        } else {
            position = Vec3{0, 0, 20} + kClimbForward * (s - 20.0f);
            forward = kClimbForward;
            up = kClimbUp;
        }
    }

    // A column of `count` members spaced `spacing` apart, nodes owned here.
    std::vector<tbFollowSplineInstance*> MakeColumn(int count, float spacing) {
        // The column holds raw pointers; the fixture's vectors own the nodes and members and keep
        // them alive until the test ends.
        std::vector<tbFollowSplineInstance*> column;
        for (int i = 0; i < count; ++i) {
            const Tamber::tbDescNode desc(L"Car " + std::to_wstring(i));
            m_Nodes.push_back(std::make_unique<Tamber::tbNode>(&desc));
            auto member = std::make_unique<tbFollowSplineInstance>();
            member->node = m_Nodes.back().get();
            // Spacing is measured from the member ahead, so it adds up down the column: with a
            // spacing of 10 the third member trails the leader by 20. The leader has none.
            member->spacing = i == 0 ? 0.0f : spacing;
            column.push_back(member.get());
            m_Members.push_back(std::move(member));
        }
        return column;
    }

    // The start distance counts from the beginning of the start spline, not of the chain, and may
    // reach past that spline into the next. Speed is in miles per hour.
    tbFollowSpline* Follow(const std::vector<tbFollowSplineInstance*>& column, float startDistance,
                           float speed, int startSpline = 0) {
        return dynamic_cast<tbFollowSpline*>(m_Manager->CreateFollowSpline(
            L"Train", m_Chain, column, startSpline, startDistance, speed, 0, nullptr));
    }

    std::vector<tbISpline*> m_Chain;
    std::vector<std::unique_ptr<Tamber::tbNode>> m_Nodes;
    std::vector<std::unique_ptr<tbFollowSplineInstance>> m_Members;
};

}  // namespace

TEST_F(FollowSplineTest, ColumnStandsAtItsDistancesAcrossSegmentsAndSplines) {
    // Leader's distance from the chain's start; members trail by 10 and 20.
    const float leaderDistances[] = {20.5f, 22.5f, 25.0f, 31.0f, 20.0f + 5.0f * kRoot2, 34.0f};
    for (float leader : leaderDistances) {
        SCOPED_TRACE(leader);
        const auto column = MakeColumn(3, 10.0f);
        tbFollowSpline* follow = Follow(column, leader, 0.0f);
        // With a speed of zero the advance places the column without moving it.
        follow->Advance(1.0f);
        EXPECT_FALSE(follow->HasReachedEnd());
        EXPECT_EQ(follow->GetSplineIndex(), 1);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            Vec3 position, forward, up;
            Expected(leader - 10.0f * static_cast<float>(i), position, forward, up);
            ExpectNear(column[i]->node->GetPosition(), position, 2e-5f);
            ExpectNear(column[i]->node->GetDirection(), forward, 1e-5f);
            ExpectNear(column[i]->node->GetUp(), up, 1e-5f);
        }
        EXPECT_EQ(follow->GetLastFollowerSplineIndex(), 0);
        m_Manager->DeleteFollowSpline(follow, 0);
    }
}

TEST_F(FollowSplineTest, LeaderDistanceCountsFromItsSegment) {
    const auto column = MakeColumn(1, 0.0f);
    tbFollowSpline* follow = Follow(column, 13.5f, 0.0f);
    follow->Advance(1.0f);
    EXPECT_EQ(follow->GetSplineIndex(), 0);
    // 13.5 feet is 3.5 feet into the level's second segment, so the distance restarts at each
    // segment. With steps 1 foot apart, step 3 begins the interval that holds it.
    EXPECT_NEAR(follow->GetDistance(), 3.5f, 1e-5f);
    EXPECT_EQ(follow->GetStepIndex(), 3);
    ExpectNear(column[0]->node->GetPosition(), {0, 0, 13.5f}, 1e-5f);
}

TEST_F(FollowSplineTest, OffsetsRideAlongUpAndForward) {
    const auto column = MakeColumn(1, 0.0f);
    // The expected position uses y along up and z along forward but nothing of x, so an x of 100
    // would throw the node far off if it were applied sideways.
    column[0]->offset = {100.0f, 2.0f, 3.0f};
    Follow(column, 25.0f, 0.0f)->Advance(1.0f);
    Vec3 position, forward, up;
    Expected(25.0f, position, forward, up);
    ExpectNear(column[0]->node->GetPosition(), position + forward * 3.0f + up * 2.0f, 2e-5f);
}

TEST_F(FollowSplineTest, SpeedInMilesPerHourMovesFeetPerFrame) {
    m_Chain = {MakeStraight(L"Long", {0, 0, 0}, {0, 0, 60}, {}, 6, 11)};
    const auto column = MakeColumn(1, 0.0f);
    tbFollowSpline* follow = Follow(column, 0.0f, 30.0f);
    // One Update is one frame of a thirtieth of a second: 30 miles per hour is 44 feet per second,
    // and 44 / 30 = 1.4666667 feet.
    follow->Update();
    ExpectNear(column[0]->node->GetPosition(), {0, 0, 1.4666667f}, 1e-5f);
    for (int frame = 1; frame < 30; ++frame) {
        follow->Update();
    }
    // Thirty frames add up to 44 feet, which is 4 feet into the fifth segment of 10. The tolerance
    // is wider here because the rounding of thirty additions accumulates.
    ExpectNear(column[0]->node->GetPosition(), {0, 0, 44.0f}, 1e-3f);
    EXPECT_EQ(follow->GetSplineIndex(), 0);
    EXPECT_NEAR(follow->GetDistance(), 4.0f, 1e-3f);
}

TEST_F(FollowSplineTest, RunningOffTheEndClampsTheLeaderOnTheLastStep) {
    const auto column = MakeColumn(2, 5.0f);
    // 613.636 miles per hour is about 30 feet per frame, so the leader would go from 30 to 60
    // feet, well past the end at 34.142.
    tbFollowSpline* follow = Follow(column, 30.0f, 613.636f);
    follow->Advance(1.0f);
    EXPECT_TRUE(follow->HasReachedEnd());
    EXPECT_EQ(follow->GetSplineIndex(), 1);
    ExpectNear(column[0]->node->GetPosition(), {0, 10, 30}, 1e-4f);
    ExpectNear(column[0]->node->GetDirection(), kClimbForward, 1e-5f);
    // The column keeps its spacing behind the clamped leader.
    Vec3 position, forward, up;
    Expected(20.0f + 10.0f * kRoot2 - 5.0f, position, forward, up);
    ExpectNear(column[1]->node->GetPosition(), position, 1e-4f);
    // Standing at the end reports it again on every advance.
    follow->SetSpeed(0.0f);
    follow->Advance(1.0f);
    EXPECT_TRUE(follow->HasReachedEnd());
}

TEST_F(FollowSplineTest, BackingPastTheStartWrapsToTheEndOfTheLastSpline) {
    const auto column = MakeColumn(1, 0.0f);
    tbFollowSpline* follow = Follow(column, 1.0f, -30.0f);
    // The leader backs 1.4666667 feet from 1 foot, to -0.4666667, and comes out that far before
    // the chain's end. The wrap is reported as reaching the end even though the column does not
    // loop.
    follow->Advance(1.0f);
    EXPECT_TRUE(follow->HasReachedEnd());
    EXPECT_EQ(follow->GetSplineIndex(), 1);
    Vec3 position, forward, up;
    Expected(20.0f + 10.0f * kRoot2 - 0.4666667f, position, forward, up);
    ExpectNear(column[0]->node->GetPosition(), position, 1e-4f);
    // The next advance stays inside the chain, so the report is cleared again: it describes the
    // latest advance and does not stick.
    follow->Advance(1.0f);
    EXPECT_FALSE(follow->HasReachedEnd());
}

TEST_F(FollowSplineTest, SplineIndexOutsideTheChainFreezesTheColumn) {
    const auto column = MakeColumn(1, 0.0f);
    tbFollowSpline* follow = Follow(column, 5.0f, 30.0f);
    follow->Advance(1.0f);
    const Vec3 before = column[0]->node->GetPosition();
    // The chain has two splines, so 2 is the first index past it and -1 the last before it.
    // Neither may move the node or the distance, although the speed is still 30; the comparisons
    // are exact.
    follow->SetSplineIndex(2);
    const float distance = follow->GetDistance();
    follow->Advance(1.0f);
    ExpectNear(column[0]->node->GetPosition(), before, 0.0f);
    EXPECT_EQ(follow->GetDistance(), distance);
    follow->SetSplineIndex(-1);
    follow->Advance(1.0f);
    ExpectNear(column[0]->node->GetPosition(), before, 0.0f);
}

TEST_F(FollowSplineTest, StepsAtTheSameDistanceGiveTheStartOfTheInterval) {
    // The level spline's last segment ends in a step that repeats the one
    // before it, so the clamped leader stands on an interval of no length.
    Tamber::tbISplineNode* last = m_Chain[1]->GetNode(0);
    // The climb's single segment has steps 0 to 10, so 9 and 10 are its last two. The copy carries
    // the distance of step 9 along with its position.
    Tamber::tbSplineStep repeated = *last->GetStep(9);
    last->SetStep(10, repeated);
    const auto column = MakeColumn(1, 0.0f);
    tbFollowSpline* follow = Follow(column, 100.0f, 0.0f);
    follow->Advance(1.0f);
    EXPECT_TRUE(follow->HasReachedEnd());
    const Vec3 position = column[0]->node->GetPosition();
    // Dividing by an interval of no length could give a NaN here, so finiteness is checked before
    // the exact match with the repeated step.
    EXPECT_TRUE(std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z));
    ExpectNear(position, repeated.position, 0.0f);
    ExpectNear(column[0]->node->GetUp(), repeated.up, 0.0f);
}

TEST_F(FollowSplineTest, EmptyColumnStillMovesTheDistance) {
    tbFollowSpline* follow = Follow({}, 2.0f, 30.0f);
    follow->Advance(2.0f);
    // The argument of Advance scales the movement in frames: two frames at 30 miles per hour add
    // 2.9333 feet. The sum stays within the first segment, so the distance can be compared
    // directly.
    EXPECT_NEAR(follow->GetDistance(), 2.0f + 2.0f * 1.4666667f, 1e-6f);
    follow->SetSplines({});
    EXPECT_TRUE(follow->GetSplines().empty());
}

// The chain is 20 + 10 sqrt 2 feet long: a looping column 12 feet into the
// climb, moved 10 feet, leads on the level straight while its second member
// is still on the climb, and no end is reported either way.
TEST_F(FollowSplineTest, ALoopingColumnRunsOffTheEndOntoTheFirstSpline) {
    const float chain = 20.0f + 10.0f * kRoot2;
    const auto column = MakeColumn(2, 9.0f);
    // The speed works out to 10 feet per frame. The leader goes from 32 to 42 feet along the
    // chain, which wraps to about 7.858; the second member, 9 feet behind, stands at 33, still on
    // the climb.
    tbFollowSpline* follow = Follow(column, 12.0f, 10.0f / 1.4666667f * 30.0f, 1);
    follow->SetLooping(true);
    EXPECT_TRUE(follow->IsLooping());
    follow->Advance(1.0f);
    EXPECT_FALSE(follow->HasReachedEnd());
    EXPECT_EQ(follow->GetSplineIndex(), 0);
    Vec3 position, forward, up;
    Expected(32.0f + 10.0f - chain, position, forward, up);
    ExpectNear(column[0]->node->GetPosition(), position, 1e-4f);
    Expected(32.0f + 10.0f - 9.0f, position, forward, up);
    ExpectNear(column[1]->node->GetPosition(), position, 1e-4f);
    EXPECT_EQ(follow->GetLastFollowerSplineIndex(), 1);
    // Backwards over the start is no end either.
    follow->SetSpeed(-follow->GetSpeed());
    follow->Advance(1.0f);
    EXPECT_FALSE(follow->HasReachedEnd());
    EXPECT_EQ(follow->GetSplineIndex(), 1);
    Expected(32.0f, position, forward, up);
    ExpectNear(column[0]->node->GetPosition(), position, 1e-4f);
    // Without the loop the same run clamps on the end again.
    follow->SetLooping(false);
    // Negating the speed a second time makes it forward again, so the leader heads for 42 feet
    // with no wrap to take it past the end.
    follow->SetSpeed(-follow->GetSpeed());
    follow->Advance(1.0f);
    EXPECT_TRUE(follow->HasReachedEnd());
}

TEST_F(FollowSplineTest, FollowSplinesHandedOneSharedChainRideItAndLeaveItWhole) {
    const auto first = MakeColumn(1, 0.0f);
    const auto second = MakeColumn(1, 0.0f);
    tbFollowSpline* a = Follow(first, 0.0f, 0.0f);
    auto* b = dynamic_cast<tbFollowSpline*>(
        m_Manager->CreateFollowSpline(L"Second Train", m_Chain, second, 0, 0.0f, 0.0f, 0, nullptr));
    ASSERT_NE(a, b);
    // Only the climb: at 5 feet both stand 5 feet up it.
    const auto climb = std::make_shared<const std::vector<tbISpline*>>(std::vector<tbISpline*>{m_Chain[1]});
    a->ShareSplines(climb);
    b->ShareSplines(climb);
    // The addresses are compared, not the contents: both must refer to the one shared vector
    // instead of holding copies.
    EXPECT_EQ(&a->GetSplines(), &b->GetSplines());
    // Spline 0 of the shared chain is the climb, so 5 feet here is 25 feet in terms of Expected.
    a->SetDistance(5.0f);
    b->SetDistance(5.0f);
    a->Advance(1.0f);
    b->Advance(1.0f);
    Vec3 position, forward, up;
    Expected(25.0f, position, forward, up);
    ExpectNear(first[0]->node->GetPosition(), position, 2e-5f);
    ExpectNear(second[0]->node->GetPosition(), position, 2e-5f);
    // A copy handed to one leaves the other on the shared chain.
    a->SetSplines(m_Chain);
    EXPECT_EQ(a->GetSplines(), m_Chain);
    EXPECT_EQ(b->GetSplines(), *climb);
    // Sharing a null chain leaves an empty one. The vector itself must stay untouched, since
    // others may still hold it.
    b->ShareSplines(nullptr);
    EXPECT_TRUE(b->GetSplines().empty());
    EXPECT_EQ(climb->size(), 1u);
}
