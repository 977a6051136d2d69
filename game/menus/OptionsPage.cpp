// The Options page bound to the game's options record both ways: the level
// set-up fills the page once, and the page's every tick reads it back and
// tints the colour swatches.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/gui/Button/IButton.h"
#include "engine/gui/Control/IControl.h"
#include "engine/gui/GUIManager/IGUIManager.h"
#include "engine/gui/Slider/ISlider.h"
#include "engine/material/Texture/ITexture.h"
#include "game/core/Game.h"
#include "game/menus/OptionsPageNames.h"
#include "platform/os/Log.h"
#include "platform/os/Text.h"

namespace Tamber {
namespace {

// The record's float behind each slider, in kOptionsSliders' order.
std::array<float*, kOptionsSliders.size()> SliderFields(tbGame::tbOptions& options) {
    return {&options.RailColour.x,       &options.RailColour.y,    &options.RailColour.z,
            &options.SupportColour.x,    &options.SupportColour.y, &options.SupportColour.z,
            &options.TieColour.x,        &options.TieColour.y,     &options.TieColour.z,
            &options.ControlSensitivity, &options.SfxVolume,       &options.MusicVolume};
}

bool ToggleOn(const tbGame::tbOptions& options, std::size_t toggle) {
    switch (toggle) {
        case 0:
            return options.InvertYAxis != 0;
        case 1:
            return options.TreesOn != 0;
        default:
            return options.WindOn != 0;
    }
}

void SetToggle(tbGame::tbOptions& options, std::size_t toggle, bool on) {
    switch (toggle) {
        case 0:
            options.InvertYAxis = on ? 1 : 0;
            return;
        case 1:
            options.TreesOn = on ? 1 : 0;
            return;
        default:
            options.WindOn = on ? 1 : 0;
            return;
    }
}

// A page without one of its controls loses only that control's option; the
// first time, one line says which.
void LogMissingControl(std::string_view kind, std::wstring_view name) {
    const std::string text = platform::os::ToUtf8(name);
    platform::os::LogWarningOnce("options " + std::string(kind) + " " + text,
                                 platform::os::ToUtf8(kOptionsPage) + ": the page has no " +
                                     std::string(kind) + " \"" + text + "\"; its option stays as it is");
}

GUI::tbISlider* FindSlider(GUI::tbIGUIManager& gui, std::wstring_view name) {
    GUI::tbISlider* slider = gui.GetSlider(name);
    if (slider == nullptr) {
        LogMissingControl("slider", name);
    }
    return slider;
}

GUI::tbIButton* FindToggle(GUI::tbIGUIManager& gui, std::wstring_view name) {
    GUI::tbIButton* button = gui.GetButton(name);
    if (button == nullptr) {
        LogMissingControl("button", name);
    }
    return button;
}

void Tint(Material::tbITexture* swatch, const platform::math::Vec3& colour) {
    if (swatch != nullptr) {
        swatch->SetConstant({colour.x, colour.y, colour.z, 1.0f});
    }
}

}  // namespace

int tbGame::OptionsToPage() {
    GUI::tbIGUIManager* gui = GUI::tbIGUIManager::PeekInstance();
    if (gui == nullptr) {
        return 1;
    }
    const std::array<float*, kOptionsSliders.size()> fields = SliderFields(m_Options);
    for (std::size_t k = 0; k < kOptionsSliders.size(); ++k) {
        if (GUI::tbISlider* slider = FindSlider(*gui, kOptionsSliders[k])) {
            slider->SetValue(*fields[k]);
        }
    }
    for (std::size_t k = 0; k < kOptionsToggles.size(); ++k) {
        const int state = ToggleOn(m_Options, k) ? GUI::tbIControl::kSelected : GUI::tbIControl::kDefault;
        // Twice, so that the state before the last change is the same: the
        // page then sees no change of the switch.
        for (int pass = 0; pass < 2; ++pass) {
            if (GUI::tbIButton* button = FindToggle(*gui, kOptionsToggles[k])) {
                button->SetState(state);
            }
        }
    }
    return 1;
}

int tbGame::OptionsFromPage(std::uintptr_t /*argument*/) {
    GUI::tbIGUIManager* gui = GUI::tbIGUIManager::PeekInstance();
    if (gui == nullptr) {
        return 1;
    }
    const std::array<float*, kOptionsSliders.size()> fields = SliderFields(m_Options);
    const std::array<Material::tbITexture*, 3> swatches{railSwatchTexture, supportSwatchTexture,
                                                        tieSwatchTexture};
    const std::array<const platform::math::Vec3*, 3> colours{&m_Options.RailColour, &m_Options.SupportColour,
                                                             &m_Options.TieColour};
    for (std::size_t k = 0; k < kOptionsSliders.size(); ++k) {
        if (GUI::tbISlider* slider = FindSlider(*gui, kOptionsSliders[k])) {
            *fields[k] = slider->GetValue();
        }
        // After each colour's third channel, its swatch shows the colour.
        if (k % 3 == 2 && k / 3 < swatches.size()) {
            Tint(swatches[k / 3], *colours[k / 3]);
        }
    }
    for (std::size_t k = 0; k < kOptionsToggles.size(); ++k) {
        if (GUI::tbIButton* button = FindToggle(*gui, kOptionsToggles[k])) {
            SetToggle(m_Options, k, button->GetState() == GUI::tbIControl::kSelected);
        }
    }
    return 1;
}

}  // namespace Tamber
