/*
 * Drives the game menu with simulated button presses and checks the page, slide, medals and
 * leaderboard title that result. Each test builds a session for a mode, changes scores or globals,
 * calls one of the game's render handlers, then looks meshes and fonts up by name. A page chosen
 * by a handler becomes current only at the game menu's next update, so the back test runs that
 * update before comparing. The level index and the report outlive a session, so the results test
 * resets them at its end.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "engine/core/Animation/IAnimationInstance.h"
#include "engine/core/Element/Instance.h"
#include "engine/gui/Font/IFont.h"
#include "engine/gui/GUIManager/IGUIManager.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "game/core/GameGlobals.h"
#include "game/menus/MenuPages.h"
#include "game/menus/tests/MenuSession.h"
#include "game/objectives/ObjectiveModel.h"

namespace {

using menus_test::kBrake;
using menus_test::tbMenuSession;

constexpr int kVerticalControl = 3;

// 1 shown, 0 hidden, -1 no such plane.
int Shown(const std::wstring& plane) {
    Tamber::tbIStaticMesh* mesh = Tamber::tbIMeshManager::GetInstance()->FindStaticMesh(plane);
    // A mesh without instances counts as missing, so GetInstance(0) is reached only when there is
    // one. As -1 matches neither expected value, a missing plane fails the check for shown and for
    // hidden alike.
    if (mesh == nullptr || mesh->GetInstanceCount() == 0) {
        return -1;
    }
    return mesh->GetInstance(0)->GetEnabled() != 0 ? 1 : 0;
}

void SetStars(Tamber::tbGame& game, int level, int best) {
    // The level number indexes the list directly: level 2 is entry 2 and owns the "Achievement 2"
    // planes.
    auto& group = *game.m_ObjectiveGroupList[static_cast<std::size_t>(level)];
    group.starScores[0] = 100;
    group.starScores[1] = 200;
    group.starScores[2] = 300;
    group.bestScore = best;
}

// Going back from any achievements page returns to the Campaign and FreeRide
// pause page in every mode, the page sliding out backwards.
TEST(AchievementsMenu, GoingBackFromAnAchievementsPageShowsThePausePageInEveryMode) {
    for (const wchar_t* mode : {L"Campaign", L"Racing", L"FreeRide", L"Editor"}) {
        for (std::size_t k = 0; k < Tamber::kAchievementsSlides.size(); ++k) {
            tbMenuSession session(mode);
            session.OpenPauseMenu();
            // The first page carries no number: k = 0 gives Achievements.xml, k = 1 gives
            // Achievements2.xml.
            const std::wstring page = L"GameMenu/Achievements/Achievements" +
                                      (k == 0 ? std::wstring() : std::to_wstring(k + 1)) + L".xml";
            session.ShowPage(page);
            session.Press(kBrake);
            session.game->RenderPauseMenu(0);
            session.game->m_GameMenu->Update(0);
            EXPECT_EQ(session.Current(), session.Page(L"GameMenu/Pause/Pause.xml")) << k;
            Tamber::tbIAnimationInstance* slide = Tamber::FindSlide(Tamber::kAchievementsSlides[k]);
            ASSERT_NE(slide, nullptr) << k;
            EXPECT_EQ(slide->IsReversed(), 1) << k;
        }
    }
}

// With the pause menu open the medals follow the best scores, and the
// vertical lock switches the leaderboard to the friends' scores.
TEST(AchievementsMenu, ThePauseMenuShowsTheMedalsAndSwitchesTheBoard) {
    tbMenuSession session(L"Campaign");
    // 200 equals the silver threshold exactly and must earn it, while gold needs 300.
    SetStars(*session.game, 2, 200);
    SetStars(*session.game, 3, 0);
    session.OpenPauseMenu();
    session.game->RenderPauseMenu(0);
    EXPECT_EQ(Shown(L"Achievement 2 Bronze Plane"), 1);
    EXPECT_EQ(Shown(L"Achievement 2 Silver Plane"), 1);
    EXPECT_EQ(Shown(L"Achievement 2 Gold Plane"), 0);
    EXPECT_EQ(Shown(L"Achievement 3 Bronze Plane"), 0);
    Tamber::GUI::tbIFont* title = Tamber::GUI::tbIGUIManager::GetInstance()->GetFont(L"Leaderboard Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetText(), L"Global");
    session.Press(kVerticalControl);
    session.game->RenderPauseMenu(0);
    EXPECT_EQ(session.game->m_LeaderboardView, 1);
    EXPECT_EQ(title->GetText(), L"Friends");
    // Down in both frames: a handler that looked only at the current state would switch the view
    // again.
    session.Hold(kVerticalControl);
    session.game->RenderPauseMenu(0);
    EXPECT_EQ(session.game->m_LeaderboardView, 1) << "held is no new press";
}

// The results menu shows the one medal the run's score reaches.
TEST(AchievementsMenu, TheResultsMenuShowsTheRunsOneMedal) {
    tbMenuSession session(L"Campaign");
    SetStars(*session.game, 1, 0);
    session.game->m_ReportOpened = true;
    // SetPaused only asks for the pause; the root applies it in Update, and the results handler
    // needs a paused root.
    session.Root()->SetPaused(1);
    session.Root()->Update();
    const int savedLevel = Tamber::g_LevelIndex;
    Tamber::g_LevelIndex = 1;
    // 250 lies between 200 and 300, so silver shows alone; the level medals would show bronze
    // beside it.
    Tamber::g_Report.Score = 250;
    session.game->RenderResultsMenu(0);
    EXPECT_EQ(Shown(L"Results Bronze Plane"), 0);
    EXPECT_EQ(Shown(L"Results Silver Plane"), 1);
    EXPECT_EQ(Shown(L"Results Gold Plane"), 0);
    // Below the first threshold of 100, so the silver plane shown by the previous call must be
    // hidden again.
    Tamber::g_Report.Score = 50;
    session.game->RenderResultsMenu(0);
    EXPECT_EQ(Shown(L"Results Bronze Plane"), 0);
    EXPECT_EQ(Shown(L"Results Silver Plane"), 0);
    EXPECT_EQ(Shown(L"Results Gold Plane"), 0);
    Tamber::g_LevelIndex = savedLevel;
    Tamber::g_Report.Score = 0;
}

}  // namespace
