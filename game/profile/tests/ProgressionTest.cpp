/*
 * Checks how finished runs, level tiles and the menu's buttons move the player through the levels.
 * Tests put a run's outcome straight into the report, the level globals and the first train, then
 * call the game's own method or fire a button's event. They compare the level reached, the levels
 * open, the saved profile and the calls recorded by the framework manager. The globals and the
 * frame count carry over between steps, so a step sets what it relies on before it acts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Singleton/OwnedManager.h"
#include "engine/gui/Button/IButton.h"
#include "game/core/GameGlobals.h"
#include "game/level/tests/MenuGameSession.h"
#include "game/objectives/ObjectiveModel.h"
#include "game/profile/tests/ProfileSession.h"
#include "game/train/TrainRecords.h"
#include "platform/os/LittleEndian.h"

namespace {

// Where level record `group`'s best score lies in a profile.
constexpr std::size_t BestScoreOffset(std::size_t group) {
    // The score follows the record's one-byte locked flag. Group 4's record starts at 118 + 20 =
    // 138 and its score at 139.
    return 118 + 5 * group + 1;
}

using Tamber::g_GameMode;
using Tamber::g_LevelIndex;
using Tamber::g_Report;
using Tamber::g_UnlockedLevels;
using Tamber::ProfileFilePath;
using Tamber::tbGame;
using Tamber::Testing::ReadProfileBytes;
using Tamber::Testing::tbRecordingFramework;
using Tamber::Testing::tbScopedGame;

class ProgressionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Best scores and open levels saved by an earlier test would otherwise be loaded at the
        // next campaign start.
        std::filesystem::remove_all(ProfileFilePath(Tamber::kModeCampaign).parent_path());
    }

    // The framework manager from here on, recording what the game asks of the store.
    tbRecordingFramework& Framework() {
        // Made on first use. Later calls return the same recorder, so its lists and counts carry
        // over to a further game in the same test until they are cleared.
        if (m_Framework == nullptr) {
            m_Framework = m_Managers.Create<Tamber::Framework::tbFrameworkManager, tbRecordingFramework>();
        }
        return *m_Framework;
    }

    // The end of a run on level `level` with `unlocked` open: `stars` earned,
    // crashed or back at the station.
    static void EndRun(tbGame& game, int stars, bool crashed, std::int32_t level, std::int32_t unlocked) {
        g_Report.Stars = stars;
        g_LevelIndex = level;
        g_UnlockedLevels = unlocked;
        // Moving on looks at the train's state as well as the stars: after a crash even three
        // stars do not advance. The game must have at least one train here.
        game.m_TrainList.front()->state = crashed ? Tamber::kTrainAfterCrash : Tamber::kTrainBeforeResults;
        // A frame without the hook between, so that the next call is a new selection.
        game.m_FrameCount += 2;
    }

    Tamber::tbManagerOwner m_Managers;
    tbRecordingFramework* m_Framework = nullptr;
};

TEST_F(ProgressionTest, MovingOnAdvancesAfterAStarUpToTheOpenLevelsAndTheModesLast) {
    struct Case {
        const wchar_t* mode;
        int stars;
        bool crashed;
        std::int32_t level;
        std::int32_t unlocked;
        std::int32_t expected;
    };
    // The level rises by one when there is a star, no crash, a next level that is open and a mode
    // that still has one: 30 is the last in Campaign, 11 in Racing. So 4 with 5 open gives 5, 4
    // with 4 open stays, and 30 with 31 open stays at 30. FreeRide and Editor stay where they are
    // even with open levels above.
    const Case cases[] = {
        {L"Campaign", 1, false, 4, 5, 5},    {L"Campaign", 1, false, 4, 4, 4},
        {L"Campaign", 3, true, 4, 5, 4},     {L"Campaign", 0, false, 4, 5, 4},
        {L"Campaign", 2, false, 29, 30, 30}, {L"Campaign", 3, false, 30, 30, 30},
        {L"Racing", 1, false, 4, 5, 5},      {L"Racing", 1, false, 10, 11, 11},
        {L"Racing", 2, false, 11, 11, 11},   {L"Campaign", 1, false, 30, 31, 30},
        {L"Racing", 1, false, 11, 17, 11},   {L"FreeRide", 3, false, 21, 21, 21},
        {L"FreeRide", 3, false, 4, 5, 4},    {L"Editor", 3, false, 1, 5, 1},
    };
    for (const wchar_t* mode : {L"Campaign", L"Racing", L"FreeRide", L"Editor"}) {
        tbScopedGame<> game(mode);
        ASSERT_NE(game.Get(), nullptr);
        for (const Case& c : cases) {
            // Comparing a string with a pointer compares the text; two equal literals need not
            // share an address. One game per mode then runs that mode's cases in turn.
            if (std::wstring(c.mode) != mode) {
                continue;
            }
            EndRun(*game.Get(), c.stars, c.crashed, c.level, c.unlocked);
            // Set before the call so that the 0 below is the call's doing, also in the cases where
            // the level stays.
            Tamber::g_SuppressScoring = 1;
            game->NextLevel(0);
            const std::string label = std::to_string(c.level) + "/" + std::to_string(c.unlocked);
            EXPECT_EQ(g_LevelIndex, c.expected) << label;
            EXPECT_EQ(Tamber::g_SuppressScoring, 0) << label;
            if (g_GameMode != Tamber::kModeEditor) {
                EXPECT_EQ(game->m_DefaultCameraMode, 2) << label;
                // The move is saved.
                const std::vector<std::uint8_t> bytes = ReadProfileBytes(g_GameMode);
                // The header must be complete before the level is read at offset 106. The profile
                // is saved even when the level did not change.
                ASSERT_GE(bytes.size(), 118U) << label;
                EXPECT_EQ(platform::os::GetU32(bytes.data() + 106), static_cast<std::uint32_t>(c.expected));
            } else {
                EXPECT_FALSE(std::filesystem::exists(ProfileFilePath(g_GameMode)));
            }
        }
    }
}

// Reaching level 30 by moving on unlocks achievement 3; choosing its tile
// does not, nor does moving on from it.
TEST_F(ProgressionTest, AchievementThreeComesOnlyByAdvancingToThirty) {
    tbScopedGame<> game(L"Campaign");
    tbRecordingFramework& store = Framework();
    EndRun(*game.Get(), 1, false, 29, 30);
    game->NextLevel(0);
    EXPECT_EQ(g_LevelIndex, 30);
    // The list is not cleared in this test, so the same comparison at the end also proves that
    // neither later step unlocked anything more.
    EXPECT_EQ(store.achievements, std::vector<int>{3});
    EndRun(*game.Get(), 3, false, 30, 30);
    game->NextLevel(0);
    // This sets the level back to 5, so that reaching 30 is the tile's work, and moves the frame
    // count on so that the choice counts as a new selection.
    EndRun(*game.Get(), 1, false, 5, 30);
    game->GoToLevel(30);
    EXPECT_EQ(g_LevelIndex, 30);
    EXPECT_EQ(store.achievements, std::vector<int>{3});
}

// "ReplayNo" and "ResultsResume", both hooked by the game menu, do the same.
TEST_F(ProgressionTest, ReplayNoMovesOnAsResultsResumeDoes) {
    tbScopedGame<Tamber::Testing::tbMenuGameSession> game(L"Campaign");
    Tamber::Testing::tbMenuGameSession& menus = game.GetSession();
    std::vector<std::vector<std::uint8_t>> saved;
    for (const wchar_t* button : {L"ResultsResume", L"ReplayNo"}) {
        Tamber::GUI::tbIButton* hooked = menus.Gui().GetButton(button);
        ASSERT_NE(hooked, nullptr);
        EndRun(*game.Get(), 2, false, 6, 9);
        Tamber::g_SuppressScoring = 1;
        // The first button's pass leaves these at 2 and true. They are reset so that the second
        // button has to set them itself.
        game->m_DefaultCameraMode = 0;
        game->m_IntroPending = false;
        hooked->GetSelectedEvents()->Fire(Tamber::Events::kApplyQueuedAndUpdate);
        EXPECT_EQ(g_LevelIndex, 7);
        EXPECT_EQ(Tamber::g_SuppressScoring, 0);
        EXPECT_EQ(game->m_DefaultCameraMode, 2);
        EXPECT_TRUE(game->m_IntroPending) << "a new run";
        EXPECT_EQ(game->m_TrainList.front()->state, Tamber::kTrainAtStation);
        saved.push_back(ReadProfileBytes(Tamber::kModeCampaign));
    }
    EXPECT_EQ(saved[0], saved[1]);
    // ReadProfileBytes gives an empty vector when the read fails, so two missing files would also
    // compare equal.
    EXPECT_FALSE(saved[0].empty());
}

// A tile's hook runs on every tick while it is selected; held selected for
// three ticks it restarts once, and a new selection restarts again.
TEST_F(ProgressionTest, ATileSelectedForThreeTicksRestartsOnce) {
    tbScopedGame<Tamber::Testing::tbMenuGameSession> game(L"Campaign");
    Tamber::Testing::tbMenuGameSession& menus = game.GetSession();
    Tamber::GUI::tbIButton* tile = menus.Gui().GetButton(L"Achievement 7");
    // The session's menu may come without this button. One created here has no hook until the
    // level tiles are registered again, so firing its event would do nothing for the level.
    if (tile == nullptr) {
        tile = menus.Gui().CreateButton(L"Achievement 7", 0, nullptr);
        game->RegisterLevelTiles();
    }
    Tamber::GUI::tbIButton* other = menus.Gui().GetButton(L"Achievement 2");
    if (other == nullptr) {
        other = menus.Gui().CreateButton(L"Achievement 2", 0, nullptr);
        game->RegisterLevelTiles();
    }
    int restarts = 0;
    // One tick is one frame with the button selected. A restart sets m_IntroPending, so clearing
    // it before the event and reading it afterwards counts restarts.
    const auto tick = [&](Tamber::GUI::tbIButton* button) {
        ++game->m_FrameCount;
        game->m_IntroPending = false;
        button->GetSelectedEvents()->Fire(Tamber::Events::kApplyQueuedAndUpdate);
        restarts += game->m_IntroPending ? 1 : 0;
    };
    g_LevelIndex = 3;
    Tamber::g_SuppressScoring = 1;
    for (int i = 0; i < 3; ++i) {
        // Consecutive frames count as one held selection, so the first tick restarts and the other
        // two do nothing.
        tick(tile);
    }
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(g_LevelIndex, 7);
    EXPECT_EQ(Tamber::g_SuppressScoring, 0) << "scoring is back on";
    // The new level's objectives are placed: its star scores are the run's.
    const tbGame::tbObjectiveGroup& seventh = *game->m_ObjectiveGroupList[7];
    EXPECT_EQ(game->m_StarScores,
              (std::array<int, 3>{seventh.starScores[0], seventh.starScores[1], seventh.starScores[2]}));
    tick(other);
    EXPECT_EQ(restarts, 2) << "another tile is another selection";
    EXPECT_EQ(g_LevelIndex, 2);
    // With the increment inside tick, the frame count rises by 2 since the last event. That gap
    // makes the same tile a new selection.
    game->m_FrameCount += 1;
    tick(other);
    EXPECT_EQ(restarts, 3) << "chosen again after a frame without it";
}

// The campaign's open levels follow the levels passed; a level whose first
// star asks for nothing is not passed.
TEST_F(ProgressionTest, AFinishedCampaignRunOpensLevelsByTheLevelsPassed) {
    tbScopedGame<> game(L"Campaign");
    tbRecordingFramework& store = Framework();
    struct Case {
        int passed;
        std::int32_t unlocked;
    };
    // The open levels rise in steps and not one for one: five or six levels passed open 8, seven
    // open 11, and nineteen already open all 30.
    for (const Case c : {Case{0, 1}, Case{4, 5}, Case{5, 8}, Case{6, 8}, Case{7, 11}, Case{18, 26},
                         Case{19, 30}, Case{30, 30}}) {
        store.achievements.clear();
        for (int level = 1; level <= 30; ++level) {
            tbGame::tbObjectiveGroup& group = *game->m_ObjectiveGroupList[static_cast<std::size_t>(level)];
            group.starScores[0] = 1000;
            // A level is passed when its best score reaches its first star score: 1000 is just
            // enough and 999 falls one short.
            group.bestScore = level <= c.passed ? 1000 : 999;
        }
        g_Report.Stars = 1;
        // A final score of 0 raises no best score, so the number of levels passed stays as the
        // loop above set it.
        g_Report.FinalScore = 0;
        g_LevelIndex = 1;
        game->RecordFinishedRun();
        EXPECT_EQ(g_UnlockedLevels, c.unlocked) << c.passed;
        // Achievement 8 comes with all 30 levels open, so with 19 passed as well as with 30, while
        // 14 needs all 30 passed. Counting single values leaves room for other achievements in the
        // list.
        EXPECT_EQ(std::count(store.achievements.begin(), store.achievements.end(), 8),
                  c.unlocked == 30 ? 1 : 0);
        EXPECT_EQ(std::count(store.achievements.begin(), store.achievements.end(), 14),
                  c.passed == 30 ? 1 : 0);
        for (std::size_t i = 0; i < game->m_ObjectiveGroupList.size(); ++i) {
            // Group i belongs to level i, and group 0 must be open too. With five levels passed
            // this checks groups 0 to 8.
            if (static_cast<std::int32_t>(i) <= c.unlocked) {
                EXPECT_EQ(game->m_ObjectiveGroupList[i]->locked, 0) << i;
            }
        }
    }
    for (const auto& group : game->m_ObjectiveGroupList) {
        group->starScores[0] = 0;
        group->bestScore = 0;
    }
    // A best score of 0 does reach a star score of 0, so the comparison alone would pass all
    // levels. The result also shows that the number of open levels is worked out afresh: it falls
    // from 30 to 1.
    game->RecordFinishedRun();
    EXPECT_EQ(g_UnlockedLevels, 1) << "nothing passes a level without a star score";
}

// The best score rises in Campaign and Racing; only the campaign uploads it.
TEST_F(ProgressionTest, AFinishedRunRaisesTheBestAndOnlyTheCampaignUploadsIt) {
    for (const auto& [mode, name] :
         {std::pair{Tamber::kModeCampaign, L"Campaign"}, std::pair{Tamber::kModeRacing, L"Racing"},
          std::pair{Tamber::kModeFreeRide, L"FreeRide"}}) {
        tbScopedGame<> game(name);
        tbRecordingFramework& store = Framework();
        // The recorder is shared by the three games of this loop, so what the previous mode
        // recorded is dropped first.
        store.uploads.clear();
        store.achievements.clear();
        store.refreshes = 0;
        tbGame::tbObjectiveGroup& third = *game->m_ObjectiveGroupList[3];
        // Level 3 starts below its first star, 200 against 400, while levels 1 and 2 just reach
        // theirs. The run's 500 makes it the third level passed, which works only if the best
        // score is raised before the passed levels are counted.
        third.bestScore = 200;
        third.starScores[0] = 400;
        for (std::size_t i = 1; i <= 2; ++i) {
            game->m_ObjectiveGroupList[i]->starScores[0] = 100;
            game->m_ObjectiveGroupList[i]->bestScore = 100;
        }
        g_LevelIndex = 3;
        g_UnlockedLevels = 3;
        g_Report.Stars = 1;
        g_Report.FinalScore = 500;
        game->RecordFinishedRun();
        if (mode == Tamber::kModeFreeRide) {
            // A free ride leaves the best score alone and writes no profile, but it still unlocks
            // an achievement of its own.
            EXPECT_EQ(third.bestScore, 200);
            EXPECT_EQ(store.achievements, std::vector<int>{7});
            EXPECT_FALSE(std::filesystem::exists(ProfileFilePath(mode)));
            continue;
        }
        EXPECT_EQ(third.bestScore, 500);
        // Three levels passed open four.
        EXPECT_EQ(g_UnlockedLevels, 4);
        EXPECT_EQ(game->m_ObjectiveGroupList[4]->locked, 0);
        const std::vector<std::uint8_t> bytes = ReadProfileBytes(mode);
        ASSERT_GE(bytes.size(), 118U + 5 * 4);
        // The number of open levels is stored at offset 110, after the current level at 106.
        EXPECT_EQ(platform::os::GetU32(bytes.data() + 110), 4U);
        EXPECT_EQ(platform::os::GetU32(bytes.data() + BestScoreOffset(3)), 500U);
        EXPECT_EQ(bytes[118 + 5 * 4], 0);
        if (mode == Tamber::kModeCampaign) {
            // Level 3 is uploaded under index 2, one less than its number, with the score as a
            // float, and the leaderboards are refreshed once.
            EXPECT_EQ(store.uploads, (std::vector<std::pair<int, float>>{{2, 500.0f}}));
            EXPECT_EQ(store.refreshes, 1);
            EXPECT_EQ(store.achievements, std::vector<int>{4});
        } else {
            EXPECT_TRUE(store.uploads.empty());
            EXPECT_EQ(store.refreshes, 0);
            EXPECT_TRUE(store.achievements.empty());
        }
        // A lower score leaves the best.
        g_Report.FinalScore = 300;
        // The same run is recorded again with 300. The best score is the larger of the two, so it
        // stays at 500.
        game->RecordFinishedRun();
        EXPECT_EQ(third.bestScore, 500);
    }
}

}  // namespace
