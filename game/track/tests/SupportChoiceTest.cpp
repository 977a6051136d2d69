/*
 * Checks the three steps that lead from two spline steps to a support type. Two steps give an
 * attitude (upright, pitch, roll, turn), the attitude and the height above ground give a group
 * number, and a random draw within that group gives the type. The group cases feed hand-made
 * attitudes, so a failure there does not depend on how attitudes are read. The draw tests share
 * the engine's global generator and therefore seed it before each call that they check.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Helpers/Random.h"
#include "engine/spline/SplineStep/SplineStep.h"
#include "game/track/Supports/SupportChoice.h"

namespace {

using Tamber::tbSupportAttitude;

// The label is printed with a failing case, because the attitude alone would be hard to recognise
// in the output.
struct GroupCase {
    const char* label;
    tbSupportAttitude attitude;
    float heightAboveGround;
    int group;
};

class SupportGroupTest : public testing::TestWithParam<GroupCase> {};

TEST_P(SupportGroupTest, FollowsTheShapeOfTheTrack) {
    const GroupCase& c = GetParam();
    EXPECT_EQ(Tamber::SupportGroupFor(c.attitude, c.heightAboveGround), c.group) << c.label;
}

// The cases rely on the default attitude being upright with no pitch, roll or turn, so each
// designated initialiser names just the values that differ from level track.
constexpr tbSupportAttitude kLevel{};

// Cases sit on both sides of the limits: a height of exactly 70 is still group 0, while a roll of
// exactly 45 degrees already leaves it. They also fix the order of the tests: a steep fall at
// height 100 gives 5 and not 1, and a roll beats a fall. Upright, a positive roll and a positive
// turn both give 2; inverted they part, the roll giving 7 and the turn 8.
INSTANTIATE_TEST_SUITE_P(
    Edges, SupportGroupTest,
    testing::Values(GroupCase{"level and low", kLevel, 30.0f, 0},
                    GroupCase{"exactly 70 up", kLevel, 70.0f, 0},
                    GroupCase{"just over 70 up", kLevel, 70.01f, 1},
                    GroupCase{"rolled 45 degrees", {.roll = 0.7853982f}, 10.0f, 2},
                    GroupCase{"rolled 135 degrees", {.roll = 2.3561945f}, 10.0f, 2},
                    GroupCase{"rolled -45 degrees", {.roll = -0.7853982f}, 10.0f, 3},
                    GroupCase{"rolled just under 45", {.roll = 0.785f}, 10.0f, 0},
                    GroupCase{"turn 0.05 is straight", {.turn = 0.05f}, 10.0f, 0},
                    GroupCase{"turn -0.05 is straight", {.turn = -0.05f}, 10.0f, 0},
                    GroupCase{"turning right", {.turn = 0.06f}, 10.0f, 2},
                    GroupCase{"turning left", {.turn = -0.06f}, 10.0f, 3},
                    GroupCase{"falling 22.5 degrees", {.pitch = 0.3926991f}, 100.0f, 5},
                    GroupCase{"falling less", {.pitch = 0.39f}, 100.0f, 1},
                    GroupCase{"rising steeply", {.pitch = -1.0f}, 10.0f, 0},
                    GroupCase{"roll wins over a fall", {.pitch = 1.0f, .roll = 1.0f}, 10.0f, 2},
                    GroupCase{"inverted straight", {.upright = false}, 10.0f, 6},
                    GroupCase{"inverted turn -0.06", {.upright = false, .turn = -0.06f}, 10.0f, 7},
                    GroupCase{"inverted turn 0.06", {.upright = false, .turn = 0.06f}, 10.0f, 8},
                    GroupCase{"inverted rolled 90", {.upright = false, .roll = 1.5707964f}, 10.0f, 7},
                    GroupCase{"inverted rolled -90", {.upright = false, .roll = -1.5707964f}, 10.0f, 8}));

// Sets the two directions and leaves the other fields at their defaults. Callers pass unit vectors
// at right angles to each other.
Tamber::tbSplineStep Step(const platform::math::Vec3& forward, const platform::math::Vec3& up) {
    Tamber::tbSplineStep step;
    step.forward = forward;
    step.up = up;
    return step;
}

TEST(SupportAttitudeTest, ReadsPitchRollAndTurnFromTheSteps) {
    const Tamber::tbSplineStep straight = Step({0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f});
    const tbSupportAttitude level = Tamber::SupportAttitudeOf(straight, straight);
    EXPECT_TRUE(level.upright);
    EXPECT_NEAR(level.pitch, 0.0f, 1e-6f);
    EXPECT_NEAR(level.roll, 0.0f, 1e-6f);
    EXPECT_NEAR(level.turn, 0.0f, 1e-6f);

    const float a = 0.5f;
    // Falling: the nose points down by a, the up vector leans forward with it.
    const tbSupportAttitude falling = Tamber::SupportAttitudeOf(
        Step({0.0f, -std::sin(a), std::cos(a)}, {0.0f, std::cos(a), std::sin(a)}), straight);
    // Pitch is positive when the track falls, which is why the steep fall in the group cases has a
    // positive pitch and the rise a negative one.
    EXPECT_NEAR(falling.pitch, a, 1e-6f);
    EXPECT_NEAR(falling.roll, 0.0f, 1e-6f);

    // Heading west (-x) banked: the up vector leans to the right of travel (+z).
    const tbSupportAttitude banked =
        Tamber::SupportAttitudeOf(Step({-1.0f, 0.0f, 0.0f}, {0.0f, std::cos(a), std::sin(a)}),
                                  Step({-1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}));
    // The up vector leans sideways by 0.5 and gives a roll of +0.5. Both steps share one heading,
    // so the bank must not show up as a turn.
    EXPECT_NEAR(banked.roll, a, 1e-6f);
    EXPECT_NEAR(banked.turn, 0.0f, 1e-6f);

    const tbSupportAttitude turning =
        Tamber::SupportAttitudeOf(Step({std::sin(0.1f), 0.0f, std::cos(0.1f)}, {0.0f, 1.0f, 0.0f}), straight);
    // The turn is the heading of the first step less that of the second: 0.1 toward +x against 0
    // gives +0.1, a right turn.
    EXPECT_NEAR(turning.turn, 0.1f, 1e-6f);

    const tbSupportAttitude inverted = Tamber::SupportAttitudeOf(
        Step({0.0f, 0.0f, 1.0f}, {0.0f, -1.0f, 0.0f}), Step({0.0f, 0.0f, 1.0f}, {0.0f, -1.0f, 0.0f}));
    EXPECT_FALSE(inverted.upright);
    // Upside down is half a turn of roll, where pi and -pi mean the same attitude, so the sign is
    // left open.
    EXPECT_NEAR(std::fabs(inverted.roll), 3.1415927f, 1e-6f);
}

// Seeds after which the engine's generator first gives 0 and 32767
// (20057 x 214013 + 2531011 wraps to 22456; 30091 to 0x7fffxxxx).
constexpr std::uint32_t kSeedDrawingZero = 20057;
// One step from this seed gives the state 2147428898, whose bits 16 to 30 are all set; 22456 is
// below 65536, so the other seed leaves those bits 0.
constexpr std::uint32_t kSeedDrawingMax = 30091;

// The group list plus the current choice, which the draw reads and updates through references. The
// -1 values mean that nothing is chosen yet, so the first call has to draw.
struct Groups {
    std::vector<std::unique_ptr<Tamber::tbSupportGroup>> groups;
    int index = -1;
    int member = -1;
};

// The other three lists are dropped on return; the draws need just the groups, whose type lists
// hold plain numbers.
Groups MakeGroups() {
    std::vector<std::unique_ptr<Tamber::Mesh::tbPrimitiveLODDesc>> lods;
    std::vector<std::unique_ptr<Tamber::tbSupportPrimitiveDesc>> types;
    std::vector<std::unique_ptr<Tamber::tbSupportConfig>> configs;
    Groups g;
    Tamber::CreateSupportDescs(lods, types, g.groups, configs);
    return g;
}

TEST(SupportTypeDrawTest, DrawsTheFirstMemberAtZeroAndTheLastAtTheTop) {
    Groups g = MakeGroups();
    Tamber::SeedRand(kSeedDrawingZero);
    EXPECT_EQ(Tamber::ChooseSupportTypeOfGroup(g.groups, 1, g.index, g.member), 0);
    EXPECT_EQ(g.index, 1);
    EXPECT_EQ(g.member, 0);
    // Seeding again makes the next draw the known one. The groups go 1, 2, 1 because a call for
    // the group already held would draw nothing.
    Tamber::SeedRand(kSeedDrawingMax);
    EXPECT_EQ(Tamber::ChooseSupportTypeOfGroup(g.groups, 2, g.index, g.member), 13);
    EXPECT_EQ(g.member, 3);
    Tamber::SeedRand(kSeedDrawingMax);
    // Group 1 lists the types 0, 8, 9, 14, 15 and 19, so the top draw lands on member 5, type 19.
    EXPECT_EQ(Tamber::ChooseSupportTypeOfGroup(g.groups, 1, g.index, g.member), 19);
    EXPECT_EQ(g.member, 5);
}

TEST(SupportTypeDrawTest, StaysWithTheMemberWithinOneGroup) {
    Groups g = MakeGroups();
    Tamber::SeedRand(kSeedDrawingMax);
    EXPECT_EQ(Tamber::ChooseSupportTypeOfGroup(g.groups, 0, g.index, g.member), 9);
    Tamber::SeedRand(kSeedDrawingZero);
    // A fresh draw here would take member 0 and use up the generator's 0, which the last check
    // still expects to find.
    EXPECT_EQ(Tamber::ChooseSupportTypeOfGroup(g.groups, 0, g.index, g.member), 9);
    // Nothing was drawn: the generator still gives its first value.
    EXPECT_EQ(Tamber::Rand(), 0);
}

}  // namespace
