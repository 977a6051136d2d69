#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Element/Instance.h"
#include "engine/core/Singleton/OwnedManager.h"
#include "engine/framework/FrameworkManager/FrameworkManager.h"
#include "engine/framework/FrameworkManager/FrameworkManagerPlatform.h"
#include "engine/framework/Steam/SteamTables.h"
#include "engine/gui/Font/IFont.h"
#include "game/core/GameGlobals.h"
#include "game/core/TrackObjective.h"
#include "game/level/tests/ParkSession.h"
#include "game/objectives/ObjectiveKinds.h"
#include "game/objectives/ObjectiveModel.h"

namespace {

using Tamber::tbGame;

// The framework manager as far as the objectives use it: the statistics it
// is sent and the achievements it is asked to unlock, in order.
class tbRecordingFramework : public Tamber::Framework::tbFrameworkManagerPlatform {
public:
    int SetStat(int index, float value) override {
        stats.emplace_back(index, value);
        return 1;
    }
    int UnlockAchievement(int index) override {
        unlocked.push_back(index);
        return 1;
    }
    std::vector<std::pair<int, float>> stats;
    std::vector<int> unlocked;
};

// Level 1 in Campaign on the real park, with its radar, the framework
// manager above and a table of statistics of the game's own.
class TrackCompletionTest : public ::testing::Test {
protected:
    void SetUp() override {
        framework = owner.Create<Tamber::Framework::tbFrameworkManager, tbRecordingFramework>();
        game = session.StartGame(L"Level1", L"Campaign");
        ASSERT_NE(game, nullptr);
        previousStats = Tamber::g_SteamStats;
        stats = Tamber::Framework::MakeSteamStats();
        Tamber::g_SteamStats = &stats;
        Tamber::g_Report = {};
        Tamber::g_Report.Multiplier = 2;
    }
    void TearDown() override {
        Tamber::g_SteamStats = previousStats;
        Tamber::g_Report = {};
    }
    tbGame::tbTrack& Section(int preset) {
        objectives.emplace_back(game->BuildTrackObjective(false, L"Section", preset, 0, 0));
        return *dynamic_cast<tbGame::tbTrack*>(objectives.back()->instances.front());
    }

    Tamber::tbManagerOwner owner;
    tbRecordingFramework* framework = nullptr;
    Tamber::Testing::tbParkSession session;
    tbGame* game = nullptr;
    std::vector<Tamber::Framework::tbSteamStat> stats;
    std::vector<Tamber::Framework::tbSteamStat>* previousStats = nullptr;
    std::vector<std::unique_ptr<tbGame::tbObjective>> objectives;
};

// Score popups are numbered across every slot's tables in the order they
// were made, from 0: the 13th is "Popup Points 12".
TEST_F(TrackCompletionTest, ScorePopupsAreNumberedInTheOrderTheyWereMade) {
    ASSERT_GE(game->m_ScorePopupList.size(), 13u);
    for (std::size_t i = 0; i < game->m_ScorePopupList.size(); ++i) {
        const tbGame::tbObjectiveHUD& popup = *game->m_ScorePopupList[i];
        EXPECT_EQ(popup.text->GetName(), L"Popup Points " + std::to_wstring(i));
        EXPECT_EQ(popup.textInstance->GetName(), L"Popup Points " + std::to_wstring(i) + L" Instance");
    }
    EXPECT_EQ(game->m_ScorePopupList[12]->text->GetName(), L"Popup Points 12");
    const std::size_t next = game->m_ScorePopupList.size();
    Section(13);
    ASSERT_EQ(game->m_ScorePopupList.size(), next + 1);
    EXPECT_EQ(game->m_ScorePopupList.back()->text->GetName(), L"Popup Points " + std::to_wstring(next));
}

// On a level with a radar the start, buffer and station sections (presets
// 0, 48 and 53) are marked linked and counted for nothing, once; any other
// section scores its 500 points times the multiplier and counts a linked
// track, and the 250th and every later one unlock achievement 12 again.
TEST_F(TrackCompletionTest, WithARadarOnlyOtherSectionsScoreAndTheTwoHundredFiftiethUnlocksTheLinkage) {
    ASSERT_NE(Tamber::g_Radar, nullptr);
    ASSERT_GT(stats.size(), 9u);
    stats[9].value = 248.0f;
    for (int preset : {0, 48, 53}) {
        tbGame::tbTrack& unscored = Section(preset);
        EXPECT_EQ(unscored.Complete(), 1);
        EXPECT_EQ(unscored.hit, 1) << preset;
        EXPECT_EQ(unscored.objective->done, 0) << preset;
        EXPECT_EQ(unscored.Complete(), 1);
    }
    EXPECT_EQ(Tamber::g_Report.Score, 0);
    EXPECT_EQ(Tamber::g_Report.ObjectivesHit, 0);
    EXPECT_TRUE(framework->stats.empty());

    for (int i = 0; i < 3; ++i) {
        tbGame::tbTrack& section = Section(13);
        section.Complete();
        EXPECT_EQ(section.objective->done, 1);
        EXPECT_EQ(section.popup->shown, 1);
    }
    EXPECT_EQ(Tamber::g_Report.Score, 3 * 500 * 2);
    EXPECT_EQ(Tamber::g_Report.ObjectivesHit, 3);
    EXPECT_EQ(stats[9].value, 251.0f);
    EXPECT_EQ(framework->stats, (std::vector<std::pair<int, float>>{{9, 249.0f}, {9, 250.0f}, {9, 251.0f}}));
    EXPECT_EQ(framework->unlocked, (std::vector<int>{12, 12}));
}

}  // namespace
