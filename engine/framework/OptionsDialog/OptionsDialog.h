#pragma once

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/framework/Options/Options.h"
#include "platform/framework/Dialog.h"

namespace platform::gfx {
class Device;
}
namespace platform::framework {
class DialogRenderer;
}

namespace Tamber::Framework {

// The device settings the device controls edit and a switch to the game
// applies; they start as the framework's current settings.
tbDeviceSettings& WorkingDeviceSettings();
// The copy taken when the dialog opens and at a switch to the game, put back
// on OK, Cancel and at a switch to the main menu.
tbDeviceSettings& SavedDeviceSettings();

// What the dialog reaches outside itself. Unset links do nothing (options
// read as the defaults).
struct tbOptionsDialogLinks {
    // The application's options.
    std::function<void(tbOptions2& out)> getOptions;
    std::function<void(const tbOptions2& options)> setOptions;
    std::function<int()> writeOptions;
    // The audio manager's music.
    std::function<void(std::wstring_view cue)> playMusicCue;
    std::function<void()> stopMusic;
    // The GUI's current menu goes to its page "MainMenu/Main/Main.xml".
    std::function<void()> showMainPage;
    // The root's stereo availability.
    std::function<bool()> stereoAvailable;
    // The display: its modes, its current mode, and the window's client size
    // (while windowed, else the size it had when windowed).
    std::function<std::vector<tbDisplayMode>()> displayModes;
    std::function<tbDisplayMode()> desktopMode;
    std::function<std::pair<int, int>()> windowedClientSize;
};

// The options dialog: display mode, stereo, control sensitivity and the
// music, wind and tree switches over the menu. Its controls and what OK and
// Cancel do live here; the drawing is the platform's DialogRenderer.
class COptionsDialog {
public:
    enum ControlId {
        kOk = 1,
        kCancel = 2,
        kAdapter = 3,
        kDeviceType = 4,
        kWindowed = 5,
        kFullScreen = 6,
        kAdapterFormat = 7,
        kResolution = 9,
        kRefreshRate = 11,
        kStereo = 21,
        kStereoMode = 22,
        kStereoValueB = 24,
        kStereoValueA = 25,
        kSensitivity = 26,
        kWind = 27,
        kTrees = 28,
        kMusic = 29,
    };

    COptionsDialog();

    void SetLinks(tbOptionsDialogLinks links) { m_links = std::move(links); }

    // Lays the controls out for a screen of that size (the table's positions
    // are for 1280 x 1024, scaled and truncated).
    void CreateControls(int screenWidth, int screenHeight);
    // Fills the controls from the working settings and the options. A working
    // mode the display does not offer shows (and takes) the display's current
    // mode; the game controls are filled in every case. Returns 0.
    int Refresh();
    // What a control's event does.
    void OnEvent(int controlId);
    // The dialog covers the whole back buffer.
    void OnResetDevice(int backBufferWidth, int backBufferHeight);
    // Draws the dialog (solid fill, states restored) inside its own scene.
    void OnRender(platform::gfx::Device& device, platform::framework::DialogRenderer& renderer,
                  float elapsed);

    bool IsShown() const { return m_Shown; }
    void SetShown(bool shown) { m_Shown = shown; }
    platform::framework::Dialog& GetDialog() { return m_Dialog; }

private:
    void GetOptions(tbOptions2& out) const;
    void FillAdapterControls();
    void FillModeControls();
    void FillResolutions();
    void FillRefreshRates();
    void FillStereoModes(bool windowed);
    void SetStereoControlsEnabled(bool enabled);
    void OnWindowedChosen(bool windowed);
    void ApplyOk();
    void ReturnToMenu();

    platform::framework::Dialog m_Dialog;
    bool m_Shown = false;
    tbOptionsDialogLinks m_links;
};

// The process-wide dialog.
COptionsDialog& OptionsDialog();

}  // namespace Tamber::Framework
