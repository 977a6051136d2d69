/*
 * Runs the options page: it fills the controls from the stored options and the machine's modes,
 * edits a working copy of the device settings as the player chooses, and on OK hands the result on
 * through the links. CreateControls has to come before Refresh, which loads the state to show.
 * Control events then reach OnEvent, and both OK and Cancel put the working copy back to the saved
 * settings and return to the menu. The links are optional callbacks, and each is tested before it
 * is called.
 */
#include "engine/framework/OptionsDialog/OptionsDialog.h"

#include <fmt/xchar.h>

#include <algorithm>
#include <cstdint>

#include "platform/framework/DialogRenderer.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/StateBlock.h"

namespace Tamber::Framework {
namespace {

using platform::framework::Dialog;

// Controls placed here lie beyond the right edge of any screen narrower than 10200 pixels, yet
// they still hold items and can raise events.
constexpr int kOffScreenX = 10200;
constexpr int kWindowedGroup = 1;
constexpr wchar_t kSideBySide[] = L"Side by Side";
constexpr wchar_t kDriverStereo[] = L"3D Vision";

// Packs a size into one item value so that sizes can be compared and selected as a single number.
// 1280 by 1024 gives 1280 * 65536 + 1024 = 83887104, which the two functions below split again.
// The height must fit in 16 bits.
std::intptr_t ResolutionData(int width, int height) {
    return (static_cast<std::intptr_t>(width) << 16) | static_cast<std::intptr_t>(height & 0xFFFF);
}

int ResolutionWidth(std::intptr_t data) {
    return static_cast<int>(data >> 16);
}

int ResolutionHeight(std::intptr_t data) {
    return static_cast<int>(data & 0xFFFF);
}

// A stored value shown on a 0 to 100 slider: truncated, then clamped (NaN shows 0).
int SliderPosition(float value) {
    // Written as a negated test because every comparison with NaN is false. Both limits are
    // handled before the cast, since converting a float outside the range of int is undefined.
    if (!(value > 0.0f)) {
        return 0;
    }
    if (value >= 100.0f) {
        return 100;
    }
    return static_cast<int>(value);
}

}  // namespace

// The settings being edited, shared by all callers through one static object. Event handlers
// change them at once, before OK is pressed.
tbDeviceSettings& WorkingDeviceSettings() {
    static tbDeviceSettings settings;
    return settings;
}

// The settings that the working copy returns to on OK and on Cancel; this dialog only reads them.
tbDeviceSettings& SavedDeviceSettings() {
    static tbDeviceSettings settings;
    return settings;
}

COptionsDialog& OptionsDialog() {
    static COptionsDialog dialog;
    return dialog;
}

COptionsDialog::COptionsDialog() {
    // The handler captures this, so the dialog object must not move while its controls can raise
    // events.
    m_Dialog.SetEventHandler([this](int id) { OnEvent(id); });
}

void COptionsDialog::CreateControls(int screenWidth, int screenHeight) {
    // The layout is drawn up for 1280 by 1024 and stretched separately in each direction, with
    // fractions cut off. At 1920 by 1080 the OK button, at 500, 780 and 146 by 62, lands at 750,
    // 822 and measures 219 by 65.
    const float sx = static_cast<float>(screenWidth) / 1280.0f;
    const float sy = static_cast<float>(screenHeight) / 1024.0f;
    auto scaled = [sx, sy](float x, float y, float width, float height) {
        return Dialog::Rect{static_cast<int>(x * sx), static_cast<int>(y * sy), static_cast<int>(width * sx),
                            static_cast<int>(height * sy)};
    };
    const float buttonWidth = 73.0f * 2.0f;
    const float buttonHeight = 31.0f * 2.0f;
    const float radioWidth = 200.0f * 1.5f;
    const float radioHeight = 16.0f * 1.5f;
    const float comboWidth = 170.0f;
    const float comboHeight = 23.0f * 1.5f;
    const float checkWidth = 200.0f * 1.3f;
    const float checkHeight = 23.0f * 1.3f;
    const float sliderWidth = 200.0f;
    const float sliderHeight = 23.0f;

    m_Dialog.AddButton(kOk, L"OK", scaled(500.0f, 780.0f, buttonWidth, buttonHeight));
    m_Dialog.AddButton(kCancel, L"Cancel", scaled(650.0f, 780.0f, buttonWidth, buttonHeight), true);
    m_Dialog.AddComboBox(kAdapter, {kOffScreenX, 50, 300, 23});
    m_Dialog.AddComboBox(kDeviceType, {kOffScreenX, 75, 300, 23});
    m_Dialog.AddRadioButton(kWindowed, kWindowedGroup, scaled(430.0f, 330.0f, radioWidth, radioHeight));
    m_Dialog.AddRadioButton(kFullScreen, kWindowedGroup, scaled(430.0f, 395.0f, radioWidth, radioHeight));
    m_Dialog.AddComboBox(kAdapterFormat, {kOffScreenX, 180, 300, 23});
    m_Dialog.AddComboBox(kResolution, scaled(430.0f, 450.0f, comboWidth, comboHeight));
    m_Dialog.AddComboBox(kRefreshRate, scaled(430.0f, 515.0f, comboWidth, comboHeight));
    m_Dialog.AddCheckBox(kStereo, scaled(430.0f, 625.0f, checkWidth, checkHeight));
    m_Dialog.AddComboBox(kStereoMode, scaled(820.0f, 625.0f, comboWidth, comboHeight));
    // This slider covers 0 to 0.5 in steps of 1/200, while the one for value A below shows its
    // value directly.
    m_Dialog.AddSlider(kStereoValueB, scaled(850.0f, 705.0f, sliderWidth, sliderHeight), 0, 100, 50);
    m_Dialog.AddSlider(kStereoValueA, scaled(430.0f, 705.0f, sliderWidth, sliderHeight), 0, 100, 50);
    m_Dialog.AddSlider(kSensitivity, scaled(800.0f, 520.0f, sliderWidth, sliderHeight), 0, 100, 50);
    m_Dialog.AddCheckBox(kWind, scaled(890.0f, 393.0f, checkWidth, checkHeight));
    m_Dialog.AddCheckBox(kTrees, scaled(890.0f, 450.0f, checkWidth, checkHeight));
    m_Dialog.AddCheckBox(kMusic, scaled(890.0f, 330.0f, checkWidth, checkHeight));
}

void COptionsDialog::GetOptions(tbOptions2& out) const {
    // Resetting first gives the caller the defaults when no link is set, and leaves nothing of the
    // old contents.
    out = tbOptions2{};
    if (m_links.getOptions) {
        m_links.getOptions(out);
    }
}

void COptionsDialog::FillAdapterControls() {
    m_Dialog.RemoveAllItems(kAdapter);
    m_Dialog.AddItem(kAdapter, L"Display adapter", 0);
    m_Dialog.RemoveAllItems(kDeviceType);
    m_Dialog.AddItem(kDeviceType, L"HAL", 1);
}

void COptionsDialog::FillResolutions() {
    const tbDeviceSettings& working = WorkingDeviceSettings();
    std::vector<std::pair<int, int>> sizes;
    // The mode list can name one size several times, once for each refresh rate, so a size is
    // added only once. Sizes that are not positive, such as those of an empty tbDisplayMode, are
    // dropped.
    auto offer = [&sizes](int width, int height) {
        if (width > 0 && height > 0 &&
            std::find(sizes.begin(), sizes.end(), std::pair{width, height}) == sizes.end()) {
            sizes.emplace_back(width, height);
        }
    };
    if (m_links.displayModes) {
        for (const tbDisplayMode& mode : m_links.displayModes()) {
            offer(mode.width, mode.height);
        }
    }
    // The desktop's size is offered even if the mode list lacks it.
    if (m_links.desktopMode) {
        const tbDisplayMode desktop = m_links.desktopMode();
        offer(desktop.width, desktop.height);
    }
    // A window may have any size.
    if (working.windowed) {
        offer(working.backBufferWidth, working.backBufferHeight);
    }
    m_Dialog.RemoveAllItems(kResolution);
    for (const auto& [width, height] : sizes) {
        m_Dialog.AddItem(kResolution, fmt::format(L"{} by {}", width, height), ResolutionData(width, height));
    }
    // The working size may be missing from the list, so callers that depend on it check the
    // selected item afterwards.
    m_Dialog.SelectItemByData(kResolution, ResolutionData(working.backBufferWidth, working.backBufferHeight));
}

void COptionsDialog::FillRefreshRates() {
    const tbDeviceSettings& working = WorkingDeviceSettings();
    std::vector<int> rates;
    // Only the rates of the chosen size are listed, so the working size has to be set before this
    // runs. A window gets none.
    if (!working.windowed && m_links.displayModes) {
        for (const tbDisplayMode& mode : m_links.displayModes()) {
            if (mode.width == working.backBufferWidth && mode.height == working.backBufferHeight &&
                std::find(rates.begin(), rates.end(), mode.refreshRate) == rates.end()) {
                rates.push_back(mode.refreshRate);
            }
        }
    }
    // Rate 0 stands for the default, so the list is never empty.
    if (rates.empty()) {
        rates.push_back(0);
    }
    m_Dialog.RemoveAllItems(kRefreshRate);
    for (int rate : rates) {
        m_Dialog.AddItem(kRefreshRate,
                         rate == 0 ? std::wstring(L"Default Rate") : fmt::format(L"{} Hz", rate), rate);
    }
    // A window shows the default rate even while the working settings hold the desktop's.
    m_Dialog.SelectItemByData(kRefreshRate, working.windowed ? 0 : working.fullScreenRefreshRate);
}

void COptionsDialog::FillModeControls() {
    const bool windowed = WorkingDeviceSettings().windowed;
    m_Dialog.SetChecked(windowed ? kWindowed : kFullScreen, true);
    m_Dialog.RemoveAllItems(kAdapterFormat);
    m_Dialog.AddItem(kAdapterFormat, L"X8R8G8B8", 22);
    // The format can be chosen in full screen only.
    m_Dialog.SetEnabled(kAdapterFormat, !windowed);
    // Sizes come before rates, as in the events, because the rates depend on the size.
    FillResolutions();
    FillRefreshRates();
}

void COptionsDialog::FillStereoModes(bool windowed) {
    m_Dialog.RemoveAllItems(kStereoMode);
    m_Dialog.AddItem(kStereoMode, kSideBySide, 0);
    const bool available = m_links.stereoAvailable && m_links.stereoAvailable();
    // Driver stereo needs both a driver and full screen. Item 1 exists only under this condition,
    // so code that selects index 1 must test the same things.
    if (available && !windowed) {
        m_Dialog.AddItem(kStereoMode, kDriverStereo, 1);
    }
}

void COptionsDialog::SetStereoControlsEnabled(bool enabled) {
    m_Dialog.SetEnabled(kStereoMode, enabled);
    m_Dialog.SetEnabled(kStereoValueB, enabled);
    m_Dialog.SetEnabled(kStereoValueA, enabled);
}

int COptionsDialog::Refresh() {
    FillAdapterControls();
    FillModeControls();
    tbDeviceSettings& working = WorkingDeviceSettings();
    // The data is compared as well as the index, because having a selection does not prove that it
    // is the working size.
    const bool sizeOffered = m_Dialog.SelectedIndex(kResolution) >= 0 &&
                             m_Dialog.SelectedItem(kResolution)->data ==
                                 ResolutionData(working.backBufferWidth, working.backBufferHeight);
    // In a window the rate is not compared, since the list then holds just the default.
    const bool rateOffered =
        working.windowed || (m_Dialog.SelectedItem(kRefreshRate) != nullptr &&
                             m_Dialog.SelectedItem(kRefreshRate)->data == working.fullScreenRefreshRate);
    if ((!sizeOffered || !rateOffered) && m_links.desktopMode) {
        // A mode from other hardware: the controls and the settings show what
        // the display runs now, so that OK never stores a mode nobody chose.
        const tbDisplayMode desktop = m_links.desktopMode();
        working.backBufferWidth = desktop.width;
        working.backBufferHeight = desktop.height;
        working.fullScreenRefreshRate = working.windowed ? 0 : desktop.refreshRate;
        // The first fill used the old mode, so the lists and selections are rebuilt from the
        // replaced one.
        FillModeControls();
    }

    m_Dialog.StartFadeIn();

    tbOptions2 options;
    GetOptions(options);
    const bool stereo = options.stereo != 0;
    m_Dialog.SetChecked(kStereo, stereo);
    SetStereoControlsEnabled(stereo);

    // Read back after FillModeControls has set the radio buttons from the working settings.
    const bool windowed = m_Dialog.IsChecked(kWindowed);
    FillStereoModes(windowed);
    const bool available = m_links.stereoAvailable && m_links.stereoAvailable();
    // A stored driver mode is shown as side by side when it cannot be offered now; the stored
    // options are not changed by this.
    if (options.stereoMode != 0 && available && !windowed) {
        m_Dialog.SelectItem(kStereoMode, 1);
    } else {
        m_Dialog.SelectItem(kStereoMode, 0, true);
    }

    // Value B runs to 0.5, so it is scaled by 200 to fill the slider: the default 0.2 shows as 40.
    m_Dialog.SetValue(kStereoValueB, SliderPosition(options.stereoValueB * 200.0f));
    m_Dialog.SetValue(kStereoValueA, SliderPosition(options.stereoValueA));
    m_Dialog.SetValue(kSensitivity, SliderPosition(options.controlSensitivity * 100.0f));
    m_Dialog.SetChecked(kMusic, options.music != 0);
    m_Dialog.SetChecked(kWind, options.wind != 0);
    m_Dialog.SetChecked(kTrees, options.trees != 0);
    return 0;
}

void COptionsDialog::OnWindowedChosen(bool windowed) {
    tbDeviceSettings& working = WorkingDeviceSettings();
    const tbDisplayMode desktop = m_links.desktopMode ? m_links.desktopMode() : tbDisplayMode{};
    // This has to be set before FillResolutions, which adds the working size to the list only for
    // a window.
    working.windowed = windowed;
    if (windowed) {
        std::pair<int, int> client =
            m_links.windowedClientSize ? m_links.windowedClientSize() : std::pair{0, 0};
        // Without a usable client size the window takes the desktop's.
        if (client.first <= 0 || client.second <= 0) {
            client = {desktop.width, desktop.height};
        }
        working.backBufferWidth = client.first;
        working.backBufferHeight = client.second;
        working.fullScreenRefreshRate = desktop.refreshRate;
    } else {
        FillResolutions();
        const Dialog::Item* size = m_Dialog.SelectedItem(kResolution);
        // The window's size is kept for full screen only if a mode offers it. A 1000 by 700 window
        // that matches no mode switches to the desktop's size, while 1280 by 720 stays if it is
        // listed.
        if (size == nullptr ||
            size->data != ResolutionData(working.backBufferWidth, working.backBufferHeight)) {
            working.backBufferWidth = desktop.width;
            working.backBufferHeight = desktop.height;
        }
        working.fullScreenRefreshRate = desktop.refreshRate;
    }
    FillModeControls();
    FillStereoModes(windowed);
    // Rebuilding the list dropped the old choice, so switching between window and full screen goes
    // back to side by side.
    m_Dialog.SelectItem(kStereoMode, 0);
}

void COptionsDialog::OnEvent(int controlId) {
    tbDeviceSettings& working = WorkingDeviceSettings();
    switch (controlId) {
        case kOk:
            ApplyOk();
            break;
        case kCancel:
            // Only the device settings need undoing, as the other controls are not stored before
            // OK and Refresh loads them again.
            working = SavedDeviceSettings();
            ReturnToMenu();
            break;
        case kAdapter:
        case kDeviceType:
        case kAdapterFormat:
            // The selected item is not read here; the mode controls are just rebuilt from the
            // working settings.
            FillModeControls();
            break;
        case kWindowed:
        case kFullScreen:
            OnWindowedChosen(controlId == kWindowed);
            break;
        case kResolution:
            if (const Dialog::Item* size = m_Dialog.SelectedItem(kResolution)) {
                working.backBufferWidth = ResolutionWidth(size->data);
                working.backBufferHeight = ResolutionHeight(size->data);
                // The old rate may not exist at the new size, so the rates are listed again and
                // the one now selected is taken over in full screen.
                FillRefreshRates();
                if (const Dialog::Item* rate = m_Dialog.SelectedItem(kRefreshRate);
                    rate != nullptr && !working.windowed) {
                    working.fullScreenRefreshRate = static_cast<std::int32_t>(rate->data);
                }
            }
            break;
        case kRefreshRate:
            if (const Dialog::Item* rate = m_Dialog.SelectedItem(kRefreshRate)) {
                working.fullScreenRefreshRate = static_cast<std::int32_t>(rate->data);
            }
            break;
        case kStereo:
            // The stereo controls can be used only while the box is ticked, the same rule Refresh
            // applies.
            SetStereoControlsEnabled(m_Dialog.IsChecked(kStereo));
            break;
        default:
            break;
    }
}

void COptionsDialog::ApplyOk() {
    tbDeviceSettings& working = WorkingDeviceSettings();
    if (working.windowed) {
        // A window is stored with the default rate, which replaces the desktop rate that
        // OnWindowedChosen put there.
        working.fullScreenRefreshRate = 0;
        if (m_links.windowedClientSize) {
            const auto [width, height] = m_links.windowedClientSize();
            working.backBufferWidth = width;
            working.backBufferHeight = height;
        }
    }

    tbOptions2 options;
    // Starting from the current options keeps the fields that are not set below; with stereo off,
    // its mode and both values survive.
    GetOptions(options);
    if (m_Dialog.IsChecked(kStereo)) {
        options.stereo = 1;
        const Dialog::Item* mode = m_Dialog.SelectedItem(kStereoMode);
        // The mode is told by the item's text, so this must stay the same constant that
        // FillStereoModes adds.
        options.stereoMode = mode != nullptr && mode->text == kSideBySide ? 0 : 1;
        // The reverse of the scaling in Refresh: position 40 gives 40 / 200 = 0.2.
        options.stereoValueB = static_cast<float>(m_Dialog.Value(kStereoValueB) / 200.0);
        options.stereoValueA = static_cast<float>(m_Dialog.Value(kStereoValueA));
    } else {
        options.stereo = 0;
    }
    options.controlSensitivity = static_cast<float>(m_Dialog.Value(kSensitivity) / 100.0);
    options.music = m_Dialog.IsChecked(kMusic) ? 1 : 0;
    options.wind = m_Dialog.IsChecked(kWind) ? 1 : 0;
    options.trees = m_Dialog.IsChecked(kTrees) ? 1 : 0;
    // The working settings must be copied before they are reset at the end, or the player's choice
    // would be lost.
    options.deviceSettings = working;
    // This goes before writeOptions, which takes no argument and so cannot be given the new
    // options directly.
    if (m_links.setOptions) {
        m_links.setOptions(options);
    }
    if (options.music != 0) {
        if (m_links.playMusicCue) {
            m_links.playMusicCue(L"FullGameMix1");
        }
    } else if (m_links.stopMusic) {
        m_links.stopMusic();
    }
    if (m_links.writeOptions) {
        m_links.writeOptions();
    }
    // The choice has been handed over by now, so the working copy returns to the saved settings,
    // as it does on Cancel.
    working = SavedDeviceSettings();
    ReturnToMenu();
}

void COptionsDialog::ReturnToMenu() {
    if (m_links.showMainPage) {
        m_links.showMainPage();
    }
    m_Shown = false;
}

void COptionsDialog::OnResetDevice(int backBufferWidth, int backBufferHeight) {
    // Only the dialog's own area follows the new back buffer. The controls keep the rectangles
    // CreateControls gave them, so a new size needs that call again to rescale them.
    m_Dialog.SetLocation(0, 0);
    m_Dialog.SetSize(backBufferWidth, backBufferHeight);
}

void COptionsDialog::OnRender(platform::gfx::Device& device, platform::framework::DialogRenderer& renderer,
                              float elapsed) {
    // Without an open scene there is nothing to draw into and nothing to close, so EndScene is
    // skipped too.
    if (!device.BeginScene()) {
        return;
    }
    // Captured before the fill mode changes, so the state put back after drawing is the caller's
    // own.
    const platform::gfx::StateBlock saved = platform::gfx::StateBlock::Capture(device);
    // The page is drawn filled even if the game was drawing in wireframe.
    device.SetRenderState(platform::gfx::RenderState::FillMode,
                          static_cast<std::uint32_t>(platform::gfx::FillMode::Solid));
    renderer.Render(m_Dialog, elapsed);
    saved.Apply(device);
    device.EndScene();
}

}  // namespace Tamber::Framework
