/*
 * Checks how the pause menu opens, goes back and closes, with button states written straight into
 * input record 0. Opening only requests the pause; the root applies it at its next update and the
 * pause page appears. RenderPauseMenu then handles going back, and the page it picks becomes
 * current at the game menu's own update, which the tests run before they compare. Throughout,
 * m_OptionsChanged tells whether the pause menu is open, whatever its name suggests.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/Animation/IAnimationInstance.h"
#include "engine/core/Root/TamberPlatform.h"
#include "engine/gui/Page/IPage.h"
#include "game/menus/MenuPages.h"
#include "game/menus/tests/MenuSession.h"

namespace {

using menus_test::kBrake;
using menus_test::kEscape;
using menus_test::kPause;
using menus_test::tbMenuSession;
using Tamber::FindSlide;

// The pages the game ticks and draws itself while the pause menu is open.
const std::array<std::wstring, 7> kGamePages{L"GameMenu/Pause/Pause.xml",
                                             L"GameMenu/Achievements/Achievements.xml",
                                             L"GameMenu/Achievements/Achievements2.xml",
                                             L"GameMenu/Achievements/Achievements3.xml",
                                             L"GameMenu/Options/Options.xml",
                                             L"GameMenu/Help/Help.xml",
                                             L"GameMenu/Workshop/Workshop.xml"};

TEST(PauseMenu, OpeningDisablesTheGamesPagesAsksForThePauseAndRewindsPauseHideWithoutPlayingIt) {
    tbMenuSession session(L"Campaign");
    Tamber::tbGame& game = *session.game;
    session.Press(kPause);
    ASSERT_TRUE(game.OpenPauseMenuOnKeys());
    for (const std::wstring& name : kGamePages) {
        Tamber::GUI::tbIPage* page = session.Page(name);
        // Pages absent from the level are skipped here; the two checks after the loop make sure
        // that it did not pass for want of pages.
        if (page != nullptr) {
            EXPECT_EQ(page->IsEnabled(), 0) << std::string(name.begin(), name.end());
        }
    }
    EXPECT_NE(session.Page(L"GameMenu/Pause/Pause.xml"), nullptr);
    EXPECT_NE(session.Page(L"GameMenu/Workshop/Workshop.xml"), nullptr);
    // So far this is a request only. IsPaused turns true at the root's update further down.
    EXPECT_TRUE(session.Root()->IsPauseRequested());
    EXPECT_TRUE(game.m_OptionsChanged) << "the pause menu is open";
    EXPECT_EQ(session.Refreshes(), 1) << "one leaderboard refresh";

    Tamber::tbIAnimationInstance* hide = FindSlide(Tamber::kPauseHideSlide);
    ASSERT_NE(hide, nullptr);
    // Frame 0 and not playing together mean rewound: the slide waits at its start for a button to
    // play it, while the three slides below already run.
    EXPECT_EQ(hide->GetFrame(), 0.0f);
    EXPECT_EQ(hide->IsPlaying(), 0) << "PauseHide is rewound, not played";
    for (std::wstring_view name : {L"PauseAnimation", L"ResumeAnimation", L"MainMenuAnimation"}) {
        Tamber::tbIAnimationInstance* slide = FindSlide(name);
        ASSERT_NE(slide, nullptr);
        EXPECT_EQ(slide->IsPlaying(), 1) << std::string(name.begin(), name.end());
    }
    session.Root()->Update();
    EXPECT_TRUE(session.Root()->IsPaused());
    EXPECT_EQ(session.Current(), session.Page(L"GameMenu/Pause/Pause.xml"));
    // The update that applies the pause must not ask for the leaderboards a second time.
    EXPECT_EQ(session.Refreshes(), 1) << "only when it opens";
}

TEST(PauseMenu, EachModeOpensItsOwnPausePage) {
    const std::array<std::pair<const wchar_t*, const wchar_t*>, 4> cases{{
        {L"Campaign", L"GameMenu/Pause/Pause.xml"},
        {L"FreeRide", L"GameMenu/Pause/Pause.xml"},
        {L"Racing", L"GameMenu/Pause/RacingPause.xml"},
        {L"Editor", L"GameMenu/Pause/EditorPause.xml"},
    }};
    for (const auto& [mode, page] : cases) {
        tbMenuSession session(mode);
        session.OpenPauseMenu();
        EXPECT_EQ(session.Current(), session.Page(page)) << std::wstring(mode).size();
        // If a page were missing, both sides of the comparison above would be null and equal.
        EXPECT_NE(session.Current(), nullptr);
    }
}

TEST(PauseMenu, PauseHeldOrEscapeNewlyPressedOpensItButNotEscapeHeldNorAPendingStart) {
    // One button state with the outcome expected: `held` means down in the previous frame too,
    // `pending` that the level's start is not over.
    struct Case {
        int button;
        bool held;
        bool pending;
        bool opens;
    };
    // Pause opens the menu whenever it is down, Escape only on the frame it goes down. The last
    // case repeats the first with a pending start, which alone blocks the opening.
    for (const Case& c : {Case{kPause, true, false, true}, Case{kPause, false, false, true},
                          Case{kEscape, false, false, true}, Case{kEscape, true, false, false},
                          Case{kPause, true, true, false}}) {
        tbMenuSession session(L"Campaign");
        // Overrides the false that the session's constructor set.
        session.game->m_IntroPagesUp = c.pending;
        if (c.held) {
            session.Hold(c.button);
        } else {
            session.Press(c.button);
        }
        session.game->UpdatePauseMenu();
        EXPECT_EQ(session.Root()->IsPauseRequested(), c.opens) << c.button << c.held << c.pending;
        EXPECT_EQ(session.game->m_OptionsChanged, c.opens);
    }
}

TEST(PauseMenu, EscapeNoLongerLeavesForTheMainMenu) {
    tbMenuSession session(L"FreeRide");
    session.Press(kEscape);
    session.game->UpdatePauseMenu();
    // Escape asks for the pause and must leave no change request on the root.
    EXPECT_EQ(session.Root()->GetChangeRequest(), 0);
    EXPECT_TRUE(session.Root()->IsPauseRequested());
}

TEST(PauseMenu, GoingBackFromTheWorkshopInCampaignShowsTheAchievementsPageOfTheHighlightedLevel) {
    // The levels sit on the page borders: 10 is the last of the first page, 11 the first of the
    // second, 21 the first of the third.
    const std::array<std::pair<int, const wchar_t*>, 3> cases{{
        {10, L"GameMenu/Achievements/Achievements.xml"},
        {11, L"GameMenu/Achievements/Achievements2.xml"},
        {21, L"GameMenu/Achievements/Achievements3.xml"},
    }};
    for (const auto& [level, page] : cases) {
        tbMenuSession session(L"Campaign");
        // The second and third pages come with the achievements pages' content.
        if (level > 10 && session.Page(page) == nullptr) {
            continue;
        }
        ASSERT_NE(session.Page(page), nullptr);
        session.OpenPauseMenu();
        session.ShowPage(L"GameMenu/Workshop/Workshop.xml");
        // Written after the page switch, right before the press whose handling reads it.
        session.game->m_HighlightedLevel = level;
        session.Press(kBrake);
        session.game->RenderPauseMenu(0);
        session.game->m_GameMenu->Update(0);
        EXPECT_EQ(session.Current(), session.Page(page)) << level;
    }
}

TEST(PauseMenu, GoingBackFromTheWorkshopInTheOtherModesShowsThePausePageAndSlidesPauseHideBack) {
    for (const wchar_t* mode : {L"FreeRide", L"Racing", L"Editor"}) {
        tbMenuSession session(mode);
        session.OpenPauseMenu();
        session.ShowPage(L"GameMenu/Workshop/Workshop.xml");
        // In Campaign this level would lead to the second achievements page; the other modes must
        // ignore it.
        session.game->m_HighlightedLevel = 11;
        // Held is enough for Escape to go back, whereas opening the menu takes a new press.
        session.Hold(kEscape);
        session.game->RenderPauseMenu(0);
        session.game->m_GameMenu->Update(0);
        // Racing and Editor come back to the common pause page here, not to the RacingPause or
        // EditorPause page they opened with.
        EXPECT_EQ(session.Current(), session.Page(L"GameMenu/Pause/Pause.xml")) << std::wstring(mode).size();
        Tamber::tbIAnimationInstance* hide = FindSlide(Tamber::kPauseHideSlide);
        ASSERT_NE(hide, nullptr);
        // Reversed and playing: the slide that moved the pause menu away now runs backwards to
        // bring it in.
        EXPECT_EQ(hide->IsReversed(), 1);
        EXPECT_EQ(hide->IsPlaying(), 1);
    }
}

TEST(PauseMenu, WithoutBrakeOrEscapeTheWorkshopStays) {
    tbMenuSession session(L"Campaign");
    session.OpenPauseMenu();
    session.ShowPage(L"GameMenu/Workshop/Workshop.xml");
    // Brake differs from Escape here: it goes back only on the frame it is pressed.
    session.Hold(kBrake);
    session.game->RenderPauseMenu(0);
    session.game->m_GameMenu->Update(0);
    EXPECT_EQ(session.Current(), session.Page(L"GameMenu/Workshop/Workshop.xml"))
        << "Brake held is no new press";
}

TEST(PauseMenu, InStereoOnlyTheFirstEyeGoesBack) {
    tbMenuSession session(L"FreeRide");
    session.OpenPauseMenu();
    session.ShowPage(L"GameMenu/Workshop/Workshop.xml");
    // The stereo setters belong to the platform root, not to the type that Root() returns, hence
    // the cast.
    auto* root = dynamic_cast<Tamber::TamberPlatform*>(session.Root());
    ASSERT_NE(root, nullptr);
    root->SetStereoEnabled(true);
    root->SetStereoEye(2);
    session.Press(kBrake);
    session.game->RenderPauseMenu(0);
    session.game->m_GameMenu->Update(0);
    EXPECT_EQ(session.Current(), session.Page(L"GameMenu/Workshop/Workshop.xml")) << "the second eye";
    // The button is not pressed again. The record still holds the press, so the eye is the only
    // thing that changed, and it alone explains the different outcome.
    root->SetStereoEye(1);
    session.game->RenderPauseMenu(0);
    session.game->m_GameMenu->Update(0);
    EXPECT_EQ(session.Current(), session.Page(L"GameMenu/Pause/Pause.xml")) << "the first eye";
    root->SetStereoEnabled(false);
}

TEST(PauseMenu, TheHandlersActOnlyWhileTheRootIsPausedAndTheirMenuIsOpen) {
    tbMenuSession session(L"FreeRide");
    session.OpenPauseMenu();
    session.ShowPage(L"GameMenu/Workshop/Workshop.xml");
    session.Press(kBrake);
    // The root is paused and Brake is newly pressed, so only the closed results menu keeps this
    // handler from going back.
    session.game->RenderResultsMenu(0);
    session.game->m_GameMenu->Update(0);
    EXPECT_EQ(session.Current(), session.Page(L"GameMenu/Workshop/Workshop.xml"))
        << "the results are not open";
    // Closes the menu by its flag while the root stays paused and the press still stands, so the
    // flag alone must stop the handler.
    session.game->m_OptionsChanged = false;
    session.game->RenderPauseMenu(0);
    session.game->m_GameMenu->Update(0);
    EXPECT_EQ(session.Current(), session.Page(L"GameMenu/Workshop/Workshop.xml"))
        << "the pause menu is closed";
}

TEST(PauseMenu, ResumingClosesTheMenuAndShowsTheRide) {
    tbMenuSession session(L"FreeRide");
    session.OpenPauseMenu();
    session.Root()->SetPaused(false);
    // The root's update carries out the resume: it clears the menu's flag and makes the ride page
    // current.
    session.Root()->Update();
    EXPECT_FALSE(session.Root()->IsPaused());
    EXPECT_FALSE(session.game->m_OptionsChanged);
    EXPECT_EQ(session.Current(), session.game->m_RidePage);
}

TEST(PauseMenu, TheLevelsButtonSlidesThePauseMenuAwayAndTheFirstAchievementsPageInOnce) {
    tbMenuSession session(L"Campaign");
    session.OpenPauseMenu();
    Tamber::tbIAnimationInstance* hide = FindSlide(Tamber::kPauseHideSlide);
    ASSERT_NE(hide, nullptr);
    // The first call finds the slide rewound at frame 0 by the opening, and plays it forwards.
    session.game->ShowAchievementsFromPause(0);
    EXPECT_EQ(hide->IsPlaying(), 1);
    EXPECT_EQ(hide->IsReversed(), 0);
    // At its end the button changes nothing more.
    hide->SetFrameIndex(hide->GetFrameCount() - 1);
    hide->Stop();
    session.game->ShowAchievementsFromPause(0);
    EXPECT_EQ(hide->IsPlaying(), 0);
}

}  // namespace
