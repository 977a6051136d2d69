/*
 * Checks how a level's table rows become objects in the game. The first tests call the lookups and
 * the token formations directly, with hand-made rows and placements, and need no game. The later
 * ones start Level1 through a session and read the group list, whose index is the slot, and level
 * 1's group, whose objectives and placements run in step. The last test also resets the
 * objectives, so it takes its counts before the reset and compares the rebuilt level with them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "game/core/GameGlobals.h"
#include "game/core/TrackObjective.h"
#include "game/core/tests/GameSession.h"
#include "game/level/layout/Stage.h"
#include "game/objectives/Formations.h"
#include "game/objectives/ObjectiveKinds.h"
#include "game/objectives/ObjectiveModel.h"
#include "game/objectives/ObjectiveReset.h"
#include "game/objectives/ObjectiveSetUp.h"
#include "game/track/Supports/SupportPiece.h"
#include "platform/math/Vector.h"

namespace {

using Tamber::tbGame;
using Tamber::tbPlacement;
using Tamber::tbRowBuilder;
namespace pm = platform::math;

// Name and kind vary; the other fields stay the same for every row, so two rows can differ in
// their answer only through the name or the kind.
Tamber::tbStage Row(const wchar_t* name, int kind) {
    return {name, kind, -1, -1, -1, 7, -1, {}, {}, {1.0f, 1.0f, 1.0f}};
}

// Rows go by kind; placement rows by their whole name, case counted.
TEST(RowBuilder, KindsThenWholeNamesChooseTheBuilder) {
    struct Case {
        const wchar_t* name;
        int kind;
        tbRowBuilder builder;
        // -1 where the builder has no sub-kind. Tokens count 0 to 6 over the row kinds, passing
        // over 3 and 6 (kind 2 gives 0, 4 gives 1, 7 gives 3); arrows keep the row kind itself, so
        // 11 stays 11.
        int tokenOrArrow;
    };
    // Kind 3 is settled by the name: Boulder builds nothing, while BoulderObjective and boulder go
    // to physics, so matching by prefix or without regard to case would fail here. Kind 42 goes to
    // physics as well.
    const Case cases[] = {
        {L"Piece01", 0, tbRowBuilder::kTrack, -1},
        {L"Block", 1, tbRowBuilder::kGeneric, -1},
        {L"Loop", 2, tbRowBuilder::kToken, 0},
        {L"Ticket", 4, tbRowBuilder::kToken, 1},
        {L"Balloon", 5, tbRowBuilder::kToken, 2},
        {L"Gem01", 7, tbRowBuilder::kToken, 3},
        {L"GemBronze02", 8, tbRowBuilder::kToken, 4},
        {L"GemSilver03", 9, tbRowBuilder::kToken, 5},
        {L"GemGold04", 10, tbRowBuilder::kToken, 6},
        {L"Arrow", 6, tbRowBuilder::kArrow, 6},
        {L"SeamonsterArrow", 11, tbRowBuilder::kArrow, 11},
        {L"SupportBlocker", 12, tbRowBuilder::kArrow, 12},
        {L"Boulder", 3, tbRowBuilder::kNothing, -1},
        {L"Breakout", 3, tbRowBuilder::kNothing, -1},
        {L"FerrisWheel", 3, tbRowBuilder::kSetPiece, -1},
        {L"FerrisWheel2", 3, tbRowBuilder::kSetPiece, -1},
        {L"WM", 3, tbRowBuilder::kSetPiece, -1},
        {L"BoulderObjective", 3, tbRowBuilder::kPhysics, -1},
        {L"boulder", 3, tbRowBuilder::kPhysics, -1},
        {L"GameBooth1", 3, tbRowBuilder::kPhysics, -1},
        {L"CastleWall01", 42, tbRowBuilder::kPhysics, -1},
    };
    for (const Case& c : cases) {
        const Tamber::tbRowChoice choice = Tamber::ChooseRowBuilder(Row(c.name, c.kind));
        EXPECT_EQ(choice.builder, c.builder) << c.kind;
        EXPECT_EQ(choice.kind, c.tokenOrArrow) << c.kind;
    }
}

// Slots 0 and 1 are swapped against the run that follows: slot 2 gives 2 + 236 = 238 and slot 30
// gives 266, but slot 0 gives 237 and slot 1 gives 236. A plain sum would mix up the first two
// tables.
TEST(RowBuilder, SlotsReadTables237Then236AndOn) {
    EXPECT_EQ(Tamber::LayoutTableOfSlot(0), 237);
    EXPECT_EQ(Tamber::LayoutTableOfSlot(1), 236);
    EXPECT_EQ(Tamber::LayoutTableOfSlot(2), 238);
    EXPECT_EQ(Tamber::LayoutTableOfSlot(30), 266);
}

// Group 0 and the level's group in play; Racing's level 11 alone; the
// editor from the level on.
TEST(GroupsToPlace, PlayModesTakeGroupZeroAndTheLevels) {
    struct Case {
        std::int32_t mode;
        std::int32_t level;
        // Size of the group list, so the last valid index is one less: with 31 groups, level 40
        // has no group and only group 0 remains.
        int groups;
        std::vector<int> visited;
    };
    // Group 0, then 5 to 30, the last index of 31 groups. The vectors are compared whole, so the
    // order counts too.
    std::vector<int> editorFrom5{0};
    for (int g = 5; g < 31; ++g) {
        editorFrom5.push_back(g);
    }
    const Case cases[] = {
        {Tamber::kModeCampaign, 3, 31, {0, 3}},    {Tamber::kModeRacing, 11, 32, {11}},
        {Tamber::kModeFreeRide, 21, 31, {0, 21}},  {Tamber::kModeCampaign, 1, 31, {0, 1}},
        {Tamber::kModeEditor, 5, 31, editorFrom5}, {Tamber::kModeCampaign, 40, 31, {0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Tamber::GroupsToPlace(c.mode, c.level, c.groups), c.visited) << c.mode << " " << c.level;
    }
}

// Counts and two points of each formation; local shapes turn with the row.
TEST(TokenFormations, EachNumberLaysItsCountOfPoints) {
    const tbPlacement at({100.0f, 50.0f, 200.0f}, {}, {1.0f, 1.0f, 1.0f});
    struct Case {
        int formation;
        std::size_t count;
        // Index of the second point compared, expected at `other`: the last point of a line, point
        // 5 of ten in formations 1 and 3, where it lies opposite point 0, or 0 where a single
        // point is compared.
        std::size_t second;
        pm::Vec3 first;
        pm::Vec3 other;
    };
    // In formation 11 point 0 is 23 out from the row at height 53; point 9 has gone nine tenths of
    // a turn at that radius and stands at 80, an average rise of 3 a step.
    const Case cases[] = {
        {0, 5, 4, {100.0f, 60.0f, 180.0f}, {100.0f, 60.0f, 220.0f}},
        {4, 5, 4, {80.0f, 60.0f, 200.0f}, {120.0f, 60.0f, 200.0f}},
        {1, 10, 5, {100.0f, 125.0f, 200.0f}, {100.0f, 75.0f, 200.0f}},
        {3, 10, 5, {130.0f, 60.0f, 200.0f}, {70.0f, 60.0f, 200.0f}},
        {11,
         10,
         9,
         {123.0f, 53.0f, 200.0f},
         {100.0f + 23.0f * std::cos(9 * 0.62831855f), 80.0f, 200.0f + 23.0f * std::sin(9 * 0.62831855f)}},
        {18, 10, 9, {100.0f, 50.0f, 200.0f}, {100.0f, 140.0f, 200.0f}},
        {20, 10, 9, {100.0f, 50.0f, 200.0f}, {100.0f, 50.0f, 290.0f}},
        {21, 10, 9, {100.0f, 50.0f, 200.0f}, {190.0f, 50.0f, 200.0f}},
        {7, 1, 0, {100.0f, 50.0f, 200.0f}, {100.0f, 50.0f, 200.0f}},
        {28, 43, 0, {227.1f, 45.0f, -37.1f}, {227.1f, 45.0f, -37.1f}},
        {29, 54, 0, {-174.2f, 45.0f, 485.9f}, {-174.2f, 45.0f, 485.9f}},
        {30, 30, 15, {236.8f, 45.0f, -393.1f}, {236.8f, 95.0f, -393.1f}},
        {31, 35, 0, {-210.5f, 45.0f, 526.2f}, {-210.5f, 45.0f, 526.2f}},
        {32, 38, 37, {-211.6f, 45.0f, 540.7f}, {228.1f, 45.0f, 1028.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formation);
        const std::vector<pm::Vec3> points = Tamber::TokenFormationPoints(c.formation, at);
        // A wrong count ends the test here, because the loop below indexes the vector and would
        // read past the end of a shorter one.
        ASSERT_EQ(points.size(), c.count);
        for (const auto& [index, expected] :
             {std::pair{std::size_t{0}, c.first}, std::pair{c.second, c.other}}) {
            EXPECT_NEAR(points[index].x, expected.x, 1e-3f);
            EXPECT_NEAR(points[index].y, expected.y, 1e-3f);
            EXPECT_NEAR(points[index].z, expected.z, 1e-3f);
        }
    }
}

// Path 32 follows points 2 to 35 of path 31.
TEST(TokenFormations, PathThirtyTwoFollowsPathThirtyOne) {
    const tbPlacement at({}, {}, {1.0f, 1.0f, 1.0f});
    const std::vector<pm::Vec3> path31 = Tamber::TokenFormationPoints(31, at);
    const std::vector<pm::Vec3> path32 = Tamber::TokenFormationPoints(32, at);
    // Relies on the counts in the table above, 35 and 38: i + 1 ends at 34, the last point of path
    // 31, and the last four points of path 32 are left uncompared.
    for (std::size_t i = 0; i < 34; ++i) {
        EXPECT_EQ(path32[i].x, path31[i + 1].x);
        EXPECT_EQ(path32[i].z, path31[i + 1].z);
    }
}

// The corkscrew's w switches branch at c = pi/2 without a jump, and the
// shape turns with the row's yaw.
TEST(TokenFormations, TheCorkscrewIsContinuousAndTurnsWithTheRow) {
    const tbPlacement ahead({}, {}, {1.0f, 1.0f, 1.0f});
    const std::vector<pm::Vec3> points = Tamber::TokenFormationPoints(15, ahead);
    ASSERT_EQ(points.size(), 10u);
    // Step 5 is c = pi/2 exactly: w = R there from both branches.
    EXPECT_NEAR(points[5].z, 25.0f, 1e-3f);
    // Both neighbours of the switch are held to less than 5 along z, so a jump shows whichever
    // side of step 5 it falls on.
    EXPECT_LT(std::abs(points[6].z - points[5].z), 5.0f);
    EXPECT_LT(std::abs(points[5].z - points[4].z), 5.0f);
    // The first rotation component is the yaw. A quarter turn takes +z to +x, so the 25 that point
    // 5 had along z is expected along x.
    const tbPlacement turned({}, {std::numbers::pi_v<float> / 2.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    const std::vector<pm::Vec3> turnedPoints = Tamber::TokenFormationPoints(15, turned);
    // Facing +x, the shape's forward z lies along world x.
    EXPECT_NEAR(turnedPoints[5].x, 25.0f, 1e-3f);
}

class ObjectiveSetUpTest : public ::testing::Test {
protected:
    Tamber::Testing::tbGameSession session;
};

// Every slot gets its group (slot 0 empty and open, the rest locked until
// the level start opens the first level); the
// tables' rows without meshes in the loaded scene are left out, track rows
// are kept; Racing adds the 15 segments.
class ObjectiveSetUpByMode : public ::testing::TestWithParam<std::pair<const wchar_t*, unsigned>> {
protected:
    // The parameter pairs a mode's name with the number of groups expected in it.
    Tamber::Testing::tbGameSession session;
};

TEST_P(ObjectiveSetUpByMode, EverySlotGetsAGroupAndRacingAddsTheSegments) {
    {
        const auto [mode, groups] = GetParam();
        const tbGame* game = session.StartGame(L"Level1", mode);
        // Has to hold before the slots 0, 1, 2 and the last are read. 31 groups are slots 0 to 30;
        // Racing's extra one is slot 31.
        ASSERT_EQ(game->m_ObjectiveGroupList.size(), groups);
        const tbGame::tbObjectiveGroup& empty = *game->m_ObjectiveGroupList[0];
        EXPECT_TRUE(empty.objectives.empty());
        EXPECT_TRUE(empty.placements.empty());
        EXPECT_EQ(empty.locked, 0);
        const tbGame::tbObjectiveGroup& level1 = *game->m_ObjectiveGroupList[1];
        // The level start then opens the levels a fresh player may enter: the first.
        EXPECT_EQ(level1.locked, 0);
        EXPECT_EQ(game->m_ObjectiveGroupList[2]->locked, 1);
        EXPECT_EQ(game->m_ObjectiveGroupList.back()->locked, 1);
        EXPECT_EQ(level1.launchSpeed, 70);
        EXPECT_EQ(level1.timeLimit, 90);
        EXPECT_EQ(level1.starScores[2], 2250);
        EXPECT_EQ(level1.objectives.size(), level1.placements.size());
        ASSERT_FALSE(level1.objectives.empty());
        EXPECT_EQ(level1.objectives.back()->name, L"StationEntrance01");
        // Only Racing's parameter is 32. Its level count does not follow its group count: 11
        // levels with 32 groups, against 30 levels with 31 in Campaign.
        if (groups == 32u) {
            const tbGame::tbObjectiveGroup& segments = *game->m_ObjectiveGroupList.back();
            ASSERT_EQ(segments.objectives.size(), 15u);
            EXPECT_EQ(segments.objectives.front()->name, L"Loop");
            EXPECT_EQ(segments.objectives.back()->name, L"Acc100");
            EXPECT_EQ(segments.randomPlacement, 1);
            EXPECT_EQ(segments.launchSpeed, 65);
            EXPECT_EQ(game->m_LevelCount, 11);
        } else {
            EXPECT_EQ(game->m_LevelCount, 30);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ObjectiveSetUpByMode,
                         ::testing::Values(std::pair{L"Campaign", 31u}, std::pair{L"Racing", 32u}));

// At level start each section of the level lands on its own row's place
// and carries its pieces; a restart re-places them under a new name.
TEST_F(ObjectiveSetUpTest, SectionsLandOnTheirRowsAndARestartRebuildsThem) {
    tbGame* game = session.StartGame(L"Level1", L"Campaign");
    const tbGame::tbObjectiveGroup& level1 = *game->m_ObjectiveGroupList[1];
    // Null if the instance is not a track. The pointer is used again after the reset, so the
    // restart has to refill this same section and not replace it.
    auto* first = dynamic_cast<tbGame::tbTrack*>(level1.objectives.front()->instances.front());
    ASSERT_NE(first, nullptr);
    ASSERT_FALSE(first->pieces.empty());
    EXPECT_EQ(first->placement.position.x, level1.placements.front()->position.x);
    EXPECT_EQ(first->placement.position.z, level1.placements.front()->position.z);
    // The piece list must return to this size after the restart, so the old pieces have to leave
    // it as the new ones enter.
    const std::size_t built = game->m_TrackPieceList.size();
    const int counter = game->m_PieceCounter;
    // The section keeps its supports; the game's list holds only the ride's.
    ASSERT_FALSE(first->supports.empty());
    const std::size_t supports = game->m_SupportPieceList.size();
    // The selection is an index, here that of the last listed support; an empty list would give
    // -1.
    EXPECT_EQ(game->m_SelectedSupportPiece, static_cast<int>(supports) - 1);
    for (const auto& support : first->supports) {
        // Compared by address, so only the section's very own support would count, not another one
        // with equal values.
        EXPECT_EQ(std::count_if(game->m_SupportPieceList.begin(), game->m_SupportPieceList.end(),
                                [&](const auto& listed) { return listed.get() == support.get(); }),
                  0);
        EXPECT_EQ(support->placementTime, -1.0f) << "a section's supports stand from the start";
    }
    const std::size_t sectionSupports = first->supports.size();
    game->ResetObjectives(0);
    EXPECT_FALSE(first->pieces.empty());
    EXPECT_EQ(first->supports.size(), sectionSupports);
    EXPECT_EQ(game->m_SupportPieceList.size(), supports);
    EXPECT_EQ(game->m_TrackPieceList.size(), built);
    // The counter is not wound back by a restart but grows by one for each objective of the level:
    // with 12 objectives, 20 would become 32.
    EXPECT_EQ(game->m_PieceCounter, counter + static_cast<int>(level1.objectives.size()));
    auto* station = dynamic_cast<tbGame::tbTrack*>(level1.objectives.back()->instances.front());
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(station->preset, 60);
    EXPECT_EQ(station->recolour, 0) << "the station itself is not tinted";
}

}  // namespace
