/*
 * Checks that the options page and the game's options record agree in both directions, in three
 * modes. OptionsToPage puts the record into twelve sliders and three switches; OptionsFromPage
 * reads them back into the record and tints the colour swatches. For comparison a record is
 * flattened to fifteen floats in page order, slider k at index k and switch k at 12 + k. Controls
 * are found by name through the GUI manager, and highlighted by index through the session.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>

#include "engine/gui/Button/IButton.h"
#include "engine/gui/Slider/ISlider.h"
#include "engine/material/Texture/ITexture.h"
#include "game/core/Game.h"
#include "game/menus/OptionsPageNames.h"
#include "game/menus/tests/MenusSession.h"

namespace {

using Tamber::tbGame;
using Tamber::GUI::tbIControl;

// Every field the page shows, so that a record compares whole.
std::array<float, 15> Fields(const tbGame::tbOptions& o) {
    // The order must follow the slider names and then the switch names, because the tests use the
    // control's number as the index. A field moved here would be compared with another control.
    return {o.RailColour.x,
            o.RailColour.y,
            o.RailColour.z,
            o.SupportColour.x,
            o.SupportColour.y,
            o.SupportColour.z,
            o.TieColour.x,
            o.TieColour.y,
            o.TieColour.z,
            o.ControlSensitivity,
            o.SfxVolume,
            o.MusicVolume,
            static_cast<float>(o.InvertYAxis),
            static_cast<float>(o.TreesOn),
            static_cast<float>(o.WindOn)};
}

// Each slider value lies 0.05 above the one before, so two swapped sliders cannot go unnoticed.
// Base 0.4 ends at 0.95 for the music; a base above 0.45 would leave the range of 0 to 1.
tbGame::tbOptions Record(float base, bool yAxis, bool trees, bool wind) {
    tbGame::tbOptions options;
    options.RailColour = {base, base + 0.05f, base + 0.1f};
    options.SupportColour = {base + 0.15f, base + 0.2f, base + 0.25f};
    options.TieColour = {base + 0.3f, base + 0.35f, base + 0.4f};
    options.ControlSensitivity = base + 0.45f;
    options.SfxVolume = base + 0.5f;
    options.MusicVolume = base + 0.55f;
    options.InvertYAxis = yAxis ? 1 : 0;
    options.TreesOn = trees ? 1 : 0;
    options.WindOn = wind ? 1 : 0;
    return options;
}

class OptionsPageTest : public ::testing::TestWithParam<const wchar_t*> {
protected:
    // The parameter is the mode, and it is already available while the fixture is being
    // constructed.
    OptionsPageTest() : session(GetParam()) {}
    void SetUp() override {
        game = session.Game();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(game->m_GameMenu, nullptr);
    }
    static Tamber::GUI::tbISlider* Slider(std::size_t k) {
        return Tamber::Testing::tbMenusSession::Gui().GetSlider(Tamber::kOptionsSliders[k]);
    }
    static Tamber::GUI::tbIButton* Toggle(std::size_t k) {
        return Tamber::Testing::tbMenusSession::Gui().GetButton(Tamber::kOptionsToggles[k]);
    }

    Tamber::Testing::tbMenusSession session;
    tbGame* game = nullptr;
};

// Filling the page and reading it back without input leaves the record as
// it was, whatever state the switches had before; and after the filling
// each switch's previous state is its state, so the page sees no change.
TEST_P(OptionsPageTest, FillingThenReadingBackIsTheIdentity) {
    // The first two records have opposite switches, so each switch is tested both on and off; the
    // third is the default record.
    const std::array<tbGame::tbOptions, 3> records{Record(0.1f, true, false, true),
                                                   Record(0.4f, false, true, false), tbGame::tbOptions{}};
    for (const tbGame::tbOptions& record : records) {
        for (std::size_t k = 0; k < Tamber::kOptionsToggles.size(); ++k) {
            ASSERT_NE(Toggle(k), nullptr) << k;
            // Neither of the two states expected afterwards, so a switch that the filling skips is
            // caught.
            Toggle(k)->SetState(tbIControl::kHighlighted);
        }
        game->m_Options = record;
        game->OptionsToPage();
        const std::array<float, 15> expected = Fields(record);
        for (std::size_t k = 0; k < Tamber::kOptionsSliders.size(); ++k) {
            ASSERT_NE(Slider(k), nullptr) << k;
            // Compared exactly: the slider has to return the float it was given, without rounding
            // to a step.
            EXPECT_EQ(Slider(k)->GetValue(), expected[k]) << k;
        }
        for (std::size_t k = 0; k < Tamber::kOptionsToggles.size(); ++k) {
            const int on = expected[12 + k] != 0.0f ? tbIControl::kSelected : tbIControl::kDefault;
            EXPECT_EQ(Toggle(k)->GetState(), on) << k;
            EXPECT_EQ(Toggle(k)->GetPreviousState(), on) << k;
        }
        // The record is spoiled before reading back, so the expected values can only come from the
        // page. TreesOn = 7 is no switch value and would show if it were left in place.
        game->m_Options = tbGame::tbOptions{};
        game->m_Options.RailColour = {0.9f, 0.9f, 0.9f};
        game->m_Options.TreesOn = 7;
        game->OptionsFromPage(0);
        EXPECT_EQ(Fields(game->m_Options), expected);
    }
}

// The level set-up fills the page from the record it read: without a
// profile, red rails, white supports, red ties, sensitivity 0.3, full volumes.
TEST_P(OptionsPageTest, TheSetUpFillsThePageFromTheRecord) {
    const std::array<float, 12> defaults{1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f,
                                         1.0f, 0.0f, 0.0f, 0.3f, 1.0f, 1.0f};
    for (std::size_t k = 0; k < defaults.size(); ++k) {
        EXPECT_EQ(Slider(k)->GetValue(), defaults[k]) << k;
    }
    // The defaults of the switches are not spelled out; they only have to agree with the record
    // that was loaded.
    const std::array<float, 15> fields = Fields(game->m_Options);
    for (std::size_t k = 0; k < Tamber::kOptionsToggles.size(); ++k) {
        EXPECT_EQ(Toggle(k)->GetState(),
                  fields[12 + k] != 0.0f ? tbIControl::kSelected : tbIControl::kDefault)
            << k;
    }
}

// Moving a rail slider tints the rail swatch in the same call; the other
// swatches keep their colours.
TEST_P(OptionsPageTest, ARailSliderTintsItsSwatchInTheSameCall) {
    ASSERT_NE(game->railSwatchTexture, nullptr);
    ASSERT_NE(game->supportSwatchTexture, nullptr);
    ASSERT_NE(game->tieSwatchTexture, nullptr);
    game->m_Options = tbGame::tbOptions{};
    game->OptionsToPage();
    // Reads the page once unchanged, so the only difference at the second read is the slider moved
    // in between.
    game->OptionsFromPage(0);
    // Slider 1 is the green part of the rail colour: the default red (1, 0, 0) becomes (1, 0.5,
    // 0).
    Slider(1)->SetValue(0.5f);
    game->OptionsFromPage(0);
    const platform::math::Vec4 rail = game->railSwatchTexture->GetConstant();
    EXPECT_EQ(rail.x, 1.0f);
    EXPECT_EQ(rail.y, 0.5f);
    EXPECT_EQ(rail.z, 0.0f);
    EXPECT_EQ(rail.w, 1.0f);
    EXPECT_EQ(game->m_Options.RailColour.y, 0.5f);
    const platform::math::Vec4 support = game->supportSwatchTexture->GetConstant();
    EXPECT_EQ(support.x, 1.0f);
    EXPECT_EQ(support.y, 1.0f);
    EXPECT_EQ(support.z, 1.0f);
    const platform::math::Vec4 tie = game->tieSwatchTexture->GetConstant();
    EXPECT_EQ(tie.x, 1.0f);
    EXPECT_EQ(tie.y, 0.0f);
    EXPECT_EQ(tie.z, 0.0f);
}

// The page's controls come in the order the navigation counts: the twelve
// sliders, then the switches as 12, 13 and 14.
TEST_P(OptionsPageTest, TheSwitchesAreControlsTwelveToFourteen) {
    const std::wstring page(Tamber::kOptionsPage);
    for (std::size_t k = 0; k < Tamber::kOptionsSliders.size(); ++k) {
        // Goes through the page's own highlighting, so the index tested is the one navigation uses
        // and not the order of the name table.
        session.Highlight(page, static_cast<int>(k));
        EXPECT_EQ(Slider(k)->GetState(), tbIControl::kHighlighted) << k;
    }
    for (std::size_t k = 0; k < Tamber::kOptionsToggles.size(); ++k) {
        session.Highlight(page, Tamber::kFirstToggleIndex + static_cast<int>(k));
        EXPECT_EQ(Toggle(k)->GetState(), tbIControl::kHighlighted) << k;
        EXPECT_EQ(session.Page(page)->GetHighlightIndex(), Tamber::kFirstToggleIndex + static_cast<int>(k));
    }
}

// Runs every test above once per mode. The parameters are pointers to string literals, so they
// stay valid for the whole run.
INSTANTIATE_TEST_SUITE_P(Modes, OptionsPageTest, ::testing::Values(L"Campaign", L"Racing", L"Editor"));

}  // namespace
