/*
 * Starts a level in each of four game modes with a GUI manager present and inspects what the level
 * set-up built: the ride page, the numbers and pictures looked up by name, their places in screen
 * units, and two materials. A second fixture, for the campaign alone, adds points to the global
 * report, runs one HUD step and reads the result from both the report and the star and bar
 * instances. The GUI manager has to exist before the game and outlive it. The report is a global
 * that carries over between tests, so the frame tests begin by replacing it with a fresh one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Element/Instance.h"
#include "engine/core/Singleton/OwnedManager.h"
#include "engine/framework/Steam/SteamTables.h"
#include "engine/gui/GUIManager/GUIManager.h"
#include "engine/gui/Number/INumber.h"
#include "engine/gui/Page/IPage.h"
#include "engine/gui/Picture/IPicture.h"
#include "engine/material/Material/IMaterial.h"
#include "engine/material/MaterialManager/MaterialManager.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/core/tests/GameSession.h"

namespace {

using Tamber::tbGame;
using Tamber::GUI::tbGUIManager;

// A level of `mode` with a GUI manager, so that the level set-up makes the
// game menu and builds the HUD on its pages.
class HudBuildTest : public ::testing::TestWithParam<const wchar_t*> {
protected:
    void SetUp() override {
        // The manager comes before StartGame because the level set-up looks for it when it builds
        // the HUD; with the order swapped there would be no game menu to test.
        m_Gui = std::make_unique<Tamber::tbOwnedManager<tbGUIManager>>();
        m_Gui->Get()->Init();
        game = session.StartGame(L"Level1", GetParam());
        ASSERT_NE(game, nullptr);
        ASSERT_NE(game->m_GameMenu, nullptr);
    }
    void TearDown() override {
        // TearDown also runs when an assertion in SetUp has failed, and then the game may be null.
        if (game != nullptr) {
            session.Root()->DeleteProcess(game, 0);
        }
        // The GUI goes down after the game, which still holds pointers to the menu, pages and
        // pictures while it is being deleted.
        m_Gui->Get()->Shutdown();
        m_Gui.reset();
    }

    Tamber::GUI::tbIPage* Page(const char* path) const {
        // Widens the path one char at a time, which is right for plain ASCII paths; the menu knows
        // its pages by the menu folder followed by this relative path.
        return game->m_GameMenu->GetPage(game->m_MenuFolder + std::wstring(path, path + std::strlen(path)));
    }
    static tbGUIManager* Gui() { return tbGUIManager::GetInstance(); }
    static Tamber::tbInstance* NumberInstance(const std::wstring& name) {
        Tamber::GUI::tbINumber* number = Gui()->GetNumber(name);
        // A number's instance carries the number's own name plus a suffix, so "HUD Speed" is found
        // as "HUD Speed Instance". A missing number gives null, which the caller has to check.
        return number != nullptr ? number->FindInstance(name + L" Instance") : nullptr;
    }
    static Tamber::tbInstance* PictureInstance(const std::wstring& picture, const std::wstring& instance) {
        Tamber::GUI::tbIPicture* found = Gui()->GetPicture(picture);
        return found != nullptr ? found->FindInstance(instance) : nullptr;
    }
    // The parameter is a wide character pointer, so it is wrapped in a string to compare the text
    // and not the addresses.
    bool Campaign() const { return std::wstring(GetParam()) == L"Campaign"; }

    Tamber::Testing::tbGameSession session;
    std::unique_ptr<Tamber::tbOwnedManager<tbGUIManager>> m_Gui;
    tbGame* game = nullptr;
};

TEST_P(HudBuildTest, TheHudPageIsTheModesAndTheRidePage) {
    // Campaign, Racing and Editor share one ride page; free ride has its own.
    const char* expected = std::wstring(GetParam()) == L"FreeRide" ? "RacingRide/FreerideRacingRide.xml"
                                                                   : "RacingRide/RacingRide.xml";
    EXPECT_EQ(game->m_RidePage, Page(expected));
    // If the page failed to load, both sides of the comparison above could be null and still
    // match, so null is ruled out separately.
    EXPECT_NE(game->m_RidePage, nullptr);
}

// The numbers every mode has, and the campaign's, at their places on the
// 640 x 480 screen: half a unit across, 480 / 1024 down.
TEST_P(HudBuildTest, NumbersAreBoundByAddressAndOnlyTheCampaignHasItsOwn) {
    struct Row {
        const wchar_t* name;
        float x;
        float y;
        float width;
        bool campaignOnly;
    };
    // Places and widths are in the HUD's virtual units. The speed and the two popups at the end
    // exist in all four modes, the other nine in the campaign alone.
    const Row rows[] = {
        {L"HUD Speed", 1000, 895, 56, false},        {L"HUD Time Minutes", 80, 120, 35, true},
        {L"HUD Time Seconds", 118, 120, 35, true},   {L"HUD Speed Popup", 773, 449, 30, true},
        {L"HUD MPH Popup", 810, 352, 30, true},      {L"HUD Score", 620, 20, 56, true},
        {L"HUD Multiplier", 25, 78, 44.8f, true},    {L"HUD Par Minutes", 227, 112, 22.4f, true},
        {L"HUD Par Seconds", 249, 112, 22.4f, true}, {L"HUD Rank", 1087, 15, 33.6f, true},
        {L"Convergence Popup", 773, 449, 30, false}, {L"Eye Popup", 773, 449, 30, false}};
    for (const Row& row : rows) {
        Tamber::tbInstance* instance = NumberInstance(row.name);
        // Outside the campaign these numbers must not have been created at all; being hidden is
        // not enough.
        if (row.campaignOnly && !Campaign()) {
            EXPECT_EQ(Gui()->GetNumber(row.name), nullptr) << row.name;
            continue;
        }
        ASSERT_NE(instance, nullptr);
        // For "HUD Speed" this gives x = 1000 x 0.5 = 500, y = 895 x 480 / 1024 = 419.53 and a
        // width of 56 x 0.5 = 28.
        EXPECT_FLOAT_EQ(instance->GetRestPosition().x, row.x * 0.5f);
        EXPECT_FLOAT_EQ(instance->GetRestPosition().y, row.y * 480.0f / 1024.0f);
        EXPECT_FLOAT_EQ(instance->GetRestScale().x, row.width * 0.5f);
    }
    // No frame is run between the write and the read, so the new value can show up only if the
    // number reads the variable itself and not a copy taken at set-up.
    Tamber::g_Report.SpeedMph = 87;
    EXPECT_EQ(Gui()->GetNumber(L"HUD Speed")->GetValue(), 87.0f);
    game->m_StereoConvergenceShown = 12;
    EXPECT_EQ(Gui()->GetNumber(L"Convergence Popup")->GetValue(), 12.0f);
    if (Campaign()) {
        Tamber::g_Report.Score = 4321;
        EXPECT_EQ(Gui()->GetNumber(L"HUD Score")->GetValue(), 4321.0f);
        game->m_TargetSpeed = 55;
        EXPECT_EQ(Gui()->GetNumber(L"HUD MPH Popup")->GetValue(), 55.0f);
    }
}

TEST_P(HudBuildTest, StarsAndTheWarningStartHiddenAndTheBarsShowButInFreeRide) {
    const bool freeRide = std::wstring(GetParam()) == L"FreeRide";
    ASSERT_NE(game->m_BronzeStar, nullptr);
    // The stars' instances share the name "Picture Instance" and are told apart by the picture
    // they belong to.
    EXPECT_EQ(game->m_BronzeStar, PictureInstance(L"Bronze Star Picture", L"Picture Instance"));
    EXPECT_EQ(game->m_GoldStar, PictureInstance(L"Gold Star Picture", L"Picture Instance"));
    for (Tamber::tbInstance* star : {game->m_BronzeStar, game->m_SilverStar, game->m_GoldStar}) {
        EXPECT_EQ(star->GetEnabled(), 0);
    }
    EXPECT_FLOAT_EQ(game->m_SilverStar->GetRestPosition().x, 1083.0f * 0.5f);
    ASSERT_EQ(game->m_ScoreBar, PictureInstance(L"Score Bar Picture", L"Score Bar Picture Instance"));
    ASSERT_EQ(game->m_EnergyBar, PictureInstance(L"Energy Bar Picture", L"Energy Bar Picture Instance"));
    ASSERT_NE(game->m_ScoreBar, nullptr);
    // Free ride still creates both bars and merely disables them, so code that uses the pointers
    // finds them in that mode too.
    EXPECT_EQ(game->m_ScoreBar->GetEnabled(), freeRide ? 0 : 1);
    EXPECT_EQ(game->m_EnergyBar->GetEnabled(), freeRide ? 0 : 1);
    EXPECT_FLOAT_EQ(game->m_EnergyBar->GetRestScale().x, 820.0f * 0.5f);
    ASSERT_EQ(game->m_OutOfEnergy,
              PictureInstance(L"Out Of Energy Picture", L"Out Of Energy Picture Instance"));
    ASSERT_NE(game->m_OutOfEnergy, nullptr);
    EXPECT_EQ(game->m_OutOfEnergy->GetEnabled(), 0);
}

TEST_P(HudBuildTest, TheScorePopupsMaterialWritesNoDepth) {
    Tamber::Material::tbIMaterial* popup =
        Tamber::Material::tbMaterialManager::GetInstance()->FindMaterial(L"Popup Points Material");
    ASSERT_NE(popup, nullptr);
    // With depth writes off, a popup leaves the depth buffer as it was and cannot hide what is
    // drawn after it.
    EXPECT_EQ(popup->GetZWriteEnable(), 0);
    Tamber::Material::tbIMaterial* digits =
        Tamber::Material::tbMaterialManager::GetInstance()->FindMaterial(L"Digital Large Numbers Material");
    ASSERT_NE(digits, nullptr);
    EXPECT_EQ(digits->GetAlphaRef(), 50);
}

INSTANTIATE_TEST_SUITE_P(Modes, HudBuildTest,
                         ::testing::Values(L"Campaign", L"Racing", L"FreeRide", L"Editor"));

}  // namespace

namespace {

// One frame of the HUD's step in the campaign, scoring `points`.
class HudFrameTest : public HudBuildTest {
protected:
    // Adds to the score instead of setting it, so calls build up: 1000, then 4000, then 10 leave
    // 5010. The step works from the running total.
    void Score(int points) {
        Tamber::g_Report.Score += points;
        game->UpdateTutorialPrompts();
    }
};

TEST_P(HudFrameTest, EachDoublingCountsTheMultiplierStatOnce) {
    // Seventeen entries make index 16, the multiplier's statistic, the last valid one.
    std::vector<Tamber::Framework::tbSteamStat> stats(17);
    Tamber::g_SteamStats = &stats;
    Tamber::g_Report = {};
    Score(1000);
    EXPECT_EQ(Tamber::g_Report.Multiplier, 2);
    EXPECT_EQ(stats[16].value, 1.0f);
    // A rise starts the count of points anew, and at multiplier 2 the bar needs 4000 points, so
    // this call fills it exactly. At 4 it needs 16000, so the 10 points that follow change
    // nothing.
    Score(4000);
    EXPECT_EQ(Tamber::g_Report.Multiplier, 4);
    EXPECT_EQ(stats[16].value, 2.0f);
    Score(10);
    EXPECT_EQ(stats[16].value, 2.0f);
    // The global points at a vector local to this test and must be cleared before that vector goes
    // away.
    Tamber::g_SteamStats = nullptr;
}

TEST_P(HudFrameTest, AScorePastAllThreeStarsShowsThemAllInOneFrame) {
    Tamber::g_Report = {};
    game->m_StarScores = {100, 200, 300};
    Score(50);
    EXPECT_EQ(game->m_BronzeStar->GetEnabled(), 0);
    Score(1000);
    EXPECT_EQ(Tamber::g_Report.Stars, 3);
    for (Tamber::tbInstance* star : {game->m_BronzeStar, game->m_SilverStar, game->m_GoldStar}) {
        EXPECT_EQ(star->GetEnabled(), 1);
    }
    // Once the third star is earned there is no next one, and the rank stays at the last
    // threshold.
    EXPECT_EQ(Tamber::g_Report.NextStarScore, 300);
}

TEST_P(HudFrameTest, TheEnergyBarIsDrawnAtTheReportsEnergy) {
    Tamber::g_Report = {};
    Tamber::g_Report.Energy = 0.5f;
    game->UpdateTutorialPrompts();
    // (282 + 200 x 0.5) and (1 + 819 x 0.5) units, half a pixel each on the 640-wide screen.
    EXPECT_FLOAT_EQ(game->m_EnergyBar->GetPosition().x, 382.0f * 0.5f);
    EXPECT_FLOAT_EQ(game->m_EnergyBar->GetScale().x, 410.5f * 0.5f);
}

// The tests written for the base fixture belong to its own suite and are not run again here, so
// this suite needs its own list of modes.
INSTANTIATE_TEST_SUITE_P(Campaign, HudFrameTest, ::testing::Values(L"Campaign"));

}  // namespace
