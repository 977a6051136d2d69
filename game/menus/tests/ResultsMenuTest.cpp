#include <gtest/gtest.h>

#include "engine/gui/Button/IButton.h"
#include "engine/gui/GUIManager/IGUIManager.h"
#include "engine/gui/Page/IPage.h"
#include "game/menus/tests/MenuSession.h"

namespace {

using menus_test::kBrake;
using menus_test::tbMenuSession;
namespace GUI = Tamber::GUI;

// One tick of `name`'s selected state, as its page gives it.
void TickSelected(const wchar_t* name) {
    GUI::tbIButton* button = GUI::tbIGUIManager::GetInstance()->GetButton(name);
    ASSERT_NE(button, nullptr);
    button->SetState(2);
    button->GetSelectedEvents()->Fire(Tamber::Events::kApplyQueuedAndUpdate);
}

// The results as the run flow shows them: the root paused, the report up.
void ShowResults(const tbMenuSession& session) {
    session.game->m_ReportOpened = true;
    session.Root()->SetPaused(true);
    session.Root()->Update();
    ASSERT_TRUE(session.Root()->IsPaused());
}

TEST(ResultsMenu, AReplayButtonHeldForSeveralTicksStartsOneReplay) {
    tbMenuSession session(L"Campaign");
    Tamber::tbGame& game = *session.game;
    ShowResults(session);
    game.m_DefaultCameraMode = 2;
    TickSelected(L"ResultsRide");
    EXPECT_EQ(Tamber::g_SuppressScoring, 1) << "the replay scores nothing";
    EXPECT_EQ(game.m_DefaultCameraMode, 0) << "the fly-by view gives way";
    EXPECT_TRUE(game.m_ReplayInstructionsShown);
    // The same selection on the following frames: no second replay.
    for (int frame = 0; frame < 2; ++frame) {
        game.m_DefaultCameraMode = 2;
        session.Root()->Update();
        TickSelected(L"ResultsRide");
        EXPECT_EQ(game.m_DefaultCameraMode, 2) << frame;
    }
    // A frame without the selection ends it; the next one replays again.
    session.Root()->Update();
    session.Root()->Update();
    TickSelected(L"ReplayYes");
    EXPECT_EQ(game.m_DefaultCameraMode, 0);
}

TEST(ResultsMenu, TheEditorsReplayKeepsItsCameraView) {
    tbMenuSession session(L"Editor");
    session.game->m_DefaultCameraMode = 2;
    session.game->ShowReplayInstructions();
    EXPECT_EQ(session.game->m_DefaultCameraMode, 2);
    EXPECT_EQ(Tamber::g_SuppressScoring, 1);
}

TEST(ResultsMenu, GoingBackFromAnAchievementsPageShowsTheReportAgain) {
    tbMenuSession session(L"Campaign");
    ShowResults(session);
    session.ShowPage(L"GameMenu/Achievements/Achievements.xml");
    session.Press(kBrake);
    session.game->RenderResultsMenu(0);
    session.game->m_GameMenu->Update(0);
    EXPECT_EQ(session.Current(), session.Page(L"GameMenu/Report/Report.xml"));
}

TEST(ResultsMenu, GoingBackFromAnAchievementsPageOfThePauseMenuShowsThePausePageInEveryMode) {
    for (const wchar_t* mode : {L"Campaign", L"Racing", L"FreeRide", L"Editor"}) {
        tbMenuSession session(mode);
        session.OpenPauseMenu();
        session.ShowPage(L"GameMenu/Achievements/Achievements.xml");
        session.Press(kBrake);
        session.game->RenderPauseMenu(0);
        session.game->m_GameMenu->Update(0);
        EXPECT_EQ(session.Current(), session.Page(L"GameMenu/Pause/Pause.xml")) << std::wstring(mode).size();
    }
}

TEST(ResultsMenu, TheGameDrawsTheReportItselfOnceTheResultsAreOpen) {
    tbMenuSession session(L"Campaign");
    ShowResults(session);
    GUI::tbIPage* report = session.Page(L"GameMenu/Report/Report.xml");
    ASSERT_NE(report, nullptr);
    session.game->RenderResultsMenu(0);
    EXPECT_EQ(report->IsEnabled(), 0) << "the menu no longer ticks or draws it";
}

}  // namespace
