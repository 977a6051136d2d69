/*
 * Exercises the options dialog through its controls, with in-memory functions in place of the game
 * behind it. Opening fills the controls from the working settings and the options; display choices
 * edit the working settings at once, while the options change only with OK. OK stores the options,
 * starts or stops the music, writes and goes to the menu; Cancel only goes to the menu. Both put
 * the saved settings back into the working ones. Working and saved settings live outside the
 * fixture, so a test must call Open before it relies on them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/framework/OptionsDialog/OptionsDialog.h"

namespace {

using Tamber::Framework::COptionsDialog;
using Tamber::Framework::SavedDeviceSettings;
using Tamber::Framework::tbDeviceSettings;
using Tamber::Framework::tbDisplayMode;
using Tamber::Framework::tbOptions2;
using Tamber::Framework::WorkingDeviceSettings;
using Strings = std::vector<std::string>;

// The fourth field is the windowed flag and the fifth the full-screen refresh rate, which is 0 for
// a window.
constexpr tbDeviceSettings kFullHd{1920, 1080, 0, false, 60, 1};
constexpr tbDeviceSettings kWindow{1024, 768, 0, true, 0, 0};

class OptionsDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Tamber::Framework::tbOptionsDialogLinks links;
        // The links capture the fixture and read options and stereoAvailable when called, so a
        // test sets those before Open and finds the stored result in options after OK.
        links.getOptions = [this](tbOptions2& out) { out = options; };
        links.setOptions = [this](const tbOptions2& in) {
            options = in;
            log.push_back("set options");
        };
        links.writeOptions = [this] {
            log.push_back("write options");
            return 1;
        };
        links.playMusicCue = [this](std::wstring_view cue) {
            log.push_back("play " + std::string(cue.begin(), cue.end()));
        };
        links.stopMusic = [this] { log.push_back("stop music"); };
        links.showMainPage = [this] { log.push_back("main page"); };
        links.stereoAvailable = [this] { return stereoAvailable; };
        links.displayModes = [] {
            // Three modes make two resolutions: item 0 is 1920 by 1080 with 60 and 50 Hz, item 1
            // is 1280 by 720 with 60 Hz alone. Tests choose by these positions.
            return std::vector<tbDisplayMode>{{1920, 1080, 60}, {1920, 1080, 50}, {1280, 720, 60}};
        };
        links.desktopMode = [] { return tbDisplayMode{1920, 1080, 60}; };
        links.windowedClientSize = [] { return std::pair{1024, 768}; };
        dialog.SetLinks(std::move(links));
        dialog.CreateControls(1280, 1024);
    }

    // What the "Options" button does: remember the settings, edit the options' ones.
    void Open(const tbDeviceSettings& working) {
        // The saved settings are always kWindow here, so after OK or Cancel the working ones must
        // equal kWindow whatever the test opened with.
        SavedDeviceSettings() = kWindow;
        WorkingDeviceSettings() = working;
        dialog.SetShown(true);
        dialog.Refresh();
        log.clear();
    }

    platform::framework::Dialog& Controls() { return dialog.GetDialog(); }
    std::wstring Selected(int id) {
        const auto* item = Controls().SelectedItem(id);
        return item != nullptr ? item->text : L"(none)";
    }

    COptionsDialog dialog;
    tbOptions2 options;
    bool stereoAvailable = false;
    Strings log;
};

struct LayoutCase {
    int id;
    platform::framework::Dialog::Rect rect;
};

// The dialog here has no links, so laying out must not need them. The numbers fit a 1280 by 1024
// layout scaled by 1.5 across and 1080 / 1024 down: 780 * 1.0547 = 822.66 becomes 822, where
// rounding would give 823. The adapter box at x 10200 lies outside a screen 1920 wide.
TEST_F(OptionsDialogTest, ControlsAreLaidOutForTheScreenAndTruncated) {
    COptionsDialog wide;
    wide.CreateControls(1920, 1080);
    const std::vector<LayoutCase> cases = {
        {COptionsDialog::kOk, {750, 822, 219, 65}},
        {COptionsDialog::kCancel, {975, 822, 219, 65}},
        {COptionsDialog::kAdapter, {10200, 50, 300, 23}},
        {COptionsDialog::kWindowed, {645, 348, 450, 25}},
        {COptionsDialog::kResolution, {645, 474, 255, 36}},
        {COptionsDialog::kStereo, {645, 659, 390, 31}},
        {COptionsDialog::kStereoValueB, {1275, 743, 300, 24}},
        {COptionsDialog::kMusic, {1335, 348, 390, 31}},
    };
    for (const LayoutCase& test : cases) {
        const auto rect = wide.GetDialog().RectOf(test.id);
        EXPECT_EQ(rect.x, test.rect.x) << test.id;
        EXPECT_EQ(rect.y, test.rect.y) << test.id;
        EXPECT_EQ(rect.width, test.rect.width) << test.id;
        EXPECT_EQ(rect.height, test.rect.height) << test.id;
    }
    // Cancel as the default button means that Enter discards the edits. The slider's 50 is its
    // value before any Refresh.
    EXPECT_TRUE(wide.GetDialog().IsDefault(COptionsDialog::kCancel));
    EXPECT_EQ(wide.GetDialog().Value(COptionsDialog::kSensitivity), 50);
}

TEST_F(OptionsDialogTest, RefreshFillsTheControlsFromTheSettingsAndTheOptions) {
    options.stereo = 1;
    options.stereoValueB = 0.2f;
    options.stereoValueA = 10.0f;
    options.controlSensitivity = 0.3f;
    options.music = 1;
    options.wind = 0;
    options.trees = 1;
    Open(kFullHd);
    EXPECT_TRUE(Controls().IsChecked(COptionsDialog::kFullScreen));
    EXPECT_FALSE(Controls().IsChecked(COptionsDialog::kWindowed));
    EXPECT_EQ(Selected(COptionsDialog::kResolution), L"1920 by 1080");
    EXPECT_EQ(Selected(COptionsDialog::kRefreshRate), L"60 Hz");
    EXPECT_EQ(Controls().ItemCount(COptionsDialog::kRefreshRate), 2);
    EXPECT_TRUE(Controls().IsChecked(COptionsDialog::kStereo));
    EXPECT_TRUE(Controls().IsEnabled(COptionsDialog::kStereoMode));
    EXPECT_EQ(Controls().Value(COptionsDialog::kStereoValueB), 40);
    EXPECT_EQ(Controls().Value(COptionsDialog::kStereoValueA), 10);
    EXPECT_EQ(Controls().Value(COptionsDialog::kSensitivity), 30);
    EXPECT_TRUE(Controls().IsChecked(COptionsDialog::kMusic));
    EXPECT_FALSE(Controls().IsChecked(COptionsDialog::kWind));
    EXPECT_TRUE(Controls().IsChecked(COptionsDialog::kTrees));
}

TEST_F(OptionsDialogTest, AModeTheDisplayDoesNotOfferShowsTheCurrentModeAndStillFillsTheGameControls) {
    options.music = 0;
    options.controlSensitivity = 0.8f;
    Open({3000, 2000, 0, false, 75, 1});
    // 3000 by 2000 is not in the list, so Refresh falls back and also rewrites the working
    // settings, which OK stores. 1920 by 1080 at 60 Hz is both the desktop mode and the first one
    // listed, so the test does not tell which of them is used.
    EXPECT_EQ(Selected(COptionsDialog::kResolution), L"1920 by 1080");
    EXPECT_EQ(Selected(COptionsDialog::kRefreshRate), L"60 Hz");
    EXPECT_EQ(WorkingDeviceSettings().backBufferWidth, 1920);
    EXPECT_EQ(WorkingDeviceSettings().backBufferHeight, 1080);
    EXPECT_EQ(WorkingDeviceSettings().fullScreenRefreshRate, 60);
    EXPECT_EQ(Controls().Value(COptionsDialog::kSensitivity), 80);
    EXPECT_FALSE(Controls().IsChecked(COptionsDialog::kMusic));

    // OK then stores what the player saw, not the foreign mode.
    Controls().Click(COptionsDialog::kOk);
    EXPECT_EQ(options.deviceSettings.backBufferWidth, 1920);
    EXPECT_EQ(options.deviceSettings.fullScreenRefreshRate, 60);
    EXPECT_EQ(options.controlSensitivity, 0.8f);
}

TEST_F(OptionsDialogTest, TheStereoListOffersDriverStereoOnlyInFullScreenWithADriver) {
    stereoAvailable = true;
    options.stereo = 1;
    options.stereoMode = 1;
    Open(kFullHd);
    EXPECT_EQ(Controls().ItemCount(COptionsDialog::kStereoMode), 2);
    EXPECT_EQ(Selected(COptionsDialog::kStereoMode), L"3D Vision");

    // Going to a window drops the driver entry, so the selection moves to the one left, and the
    // size comes from windowedClientSize. Going back refills the list and takes 1920 again.
    Controls().Click(COptionsDialog::kWindowed);
    EXPECT_EQ(Controls().ItemCount(COptionsDialog::kStereoMode), 1);
    EXPECT_EQ(Selected(COptionsDialog::kStereoMode), L"Side by Side");
    EXPECT_EQ(WorkingDeviceSettings().backBufferWidth, 1024);
    EXPECT_EQ(WorkingDeviceSettings().backBufferHeight, 768);
    EXPECT_FALSE(Controls().IsEnabled(COptionsDialog::kAdapterFormat));

    Controls().Click(COptionsDialog::kFullScreen);
    EXPECT_EQ(Controls().ItemCount(COptionsDialog::kStereoMode), 2);
    EXPECT_TRUE(Controls().IsEnabled(COptionsDialog::kAdapterFormat));
    EXPECT_EQ(WorkingDeviceSettings().backBufferWidth, 1920);
}

TEST_F(OptionsDialogTest, TheStereoBoxEnablesTheStereoControls) {
    // Default options have stereo off, so the controls start disabled and each click turns them
    // over.
    Open(kWindow);
    EXPECT_FALSE(Controls().IsEnabled(COptionsDialog::kStereoValueA));
    Controls().Click(COptionsDialog::kStereo);
    for (int id :
         {COptionsDialog::kStereoMode, COptionsDialog::kStereoValueA, COptionsDialog::kStereoValueB}) {
        EXPECT_TRUE(Controls().IsEnabled(id)) << id;
    }
    Controls().Click(COptionsDialog::kStereo);
    EXPECT_FALSE(Controls().IsEnabled(COptionsDialog::kStereoValueB));
}

TEST_F(OptionsDialogTest, ChoosingAResolutionAndARateEditsTheWorkingSettings) {
    Open(kFullHd);
    Controls().Choose(COptionsDialog::kResolution, 1);
    EXPECT_EQ(Selected(COptionsDialog::kResolution), L"1280 by 720");
    EXPECT_EQ(WorkingDeviceSettings().backBufferWidth, 1280);
    EXPECT_EQ(WorkingDeviceSettings().backBufferHeight, 720);
    EXPECT_EQ(WorkingDeviceSettings().fullScreenRefreshRate, 60);
    // The resolution goes back first: 1280 by 720 has no second rate, so item 1 of the rate list
    // exists only after the list is refilled for 1920 by 1080.
    Controls().Choose(COptionsDialog::kResolution, 0);
    Controls().Choose(COptionsDialog::kRefreshRate, 1);
    EXPECT_EQ(Selected(COptionsDialog::kRefreshRate), L"50 Hz");
    EXPECT_EQ(WorkingDeviceSettings().fullScreenRefreshRate, 50);
}

// One OK: what the player set, and what the stored options then hold.
struct OkCase {
    const char* name;
    tbDeviceSettings working;
    std::function<void(platform::framework::Dialog&)> play;
    std::function<void(const tbOptions2&)> check;
    Strings calls;
};

void PrintTo(const OkCase& test, std::ostream* out) {
    *out << test.name;
}

class OptionsDialogOk : public OptionsDialogTest, public ::testing::WithParamInterface<OkCase> {};

TEST_P(OptionsDialogOk, StoresWritesAndReturnsToTheMenu) {
    const OkCase& test = GetParam();
    // Stereo starts on with mode 1 and distinct values, so a case can tell values that were kept
    // from values that were stored anew. stereoAvailable stays false, so the list does not offer
    // driver stereo here.
    options.stereo = 1;
    options.stereoMode = 1;
    options.stereoValueA = 42.0f;
    options.stereoValueB = 0.1f;
    options.music = 1;
    Open(test.working);
    test.play(Controls());
    Controls().Click(COptionsDialog::kOk);
    test.check(options);
    EXPECT_EQ(log, test.calls);
    EXPECT_FALSE(dialog.IsShown());
    EXPECT_EQ(WorkingDeviceSettings(), kWindow);
}

// The options are set before the music starts, and the menu comes after the write.
const Strings kOkWithMusic = {"set options", "play FullGameMix1", "write options", "main page"};

INSTANTIATE_TEST_SUITE_P(
    Table, OptionsDialogOk,
    ::testing::Values(OkCase{"StereoSideBySideInAWindow", kWindow,
                             [](platform::framework::Dialog& d) {
                                 // Slider 100 stores 100 / 200 = 0.5, and 45 stores 0.45. Mode 1
                                 // ends as 0, because a window offers Side by Side only.
                                 d.Slide(COptionsDialog::kStereoValueB, 100);
                                 d.Slide(COptionsDialog::kStereoValueA, 0);
                                 d.Slide(COptionsDialog::kSensitivity, 45);
                             },
                             [](const tbOptions2& o) {
                                 EXPECT_EQ(o.stereo, 1);
                                 EXPECT_EQ(o.stereoMode, 0);
                                 EXPECT_EQ(o.stereoValueB, 0.5f);
                                 EXPECT_EQ(o.stereoValueA, 0.0f);
                                 EXPECT_EQ(o.controlSensitivity, 0.45f);
                                 EXPECT_EQ(o.deviceSettings, (tbDeviceSettings{1024, 768, 0, true, 0, 0}));
                             },
                             kOkWithMusic},
                      OkCase{"StereoOffKeepsModeAndValues", kFullHd,
                             [](platform::framework::Dialog& d) {
                                 // The click turns stereo off, so the later slide to 90 is not
                                 // stored: mode 1, 42 and 0.1 stay for the next time stereo is
                                 // switched on.
                                 d.Click(COptionsDialog::kStereo);
                                 d.Slide(COptionsDialog::kStereoValueA, 90);
                             },
                             [](const tbOptions2& o) {
                                 EXPECT_EQ(o.stereo, 0);
                                 EXPECT_EQ(o.stereoMode, 1);
                                 EXPECT_EQ(o.stereoValueA, 42.0f);
                                 EXPECT_EQ(o.stereoValueB, 0.1f);
                                 EXPECT_EQ(o.deviceSettings, kFullHd);
                             },
                             kOkWithMusic},
                      OkCase{"MusicOffStopsTheMusic",
                             kFullHd,
                             [](platform::framework::Dialog& d) {
                                 // Each click turns a box off. Music is on from the test body,
                                 // wind and trees from the default options.
                                 d.Click(COptionsDialog::kMusic);
                                 d.Click(COptionsDialog::kWind);
                                 d.Click(COptionsDialog::kTrees);
                             },
                             [](const tbOptions2& o) {
                                 EXPECT_EQ(o.music, 0);
                                 EXPECT_EQ(o.wind, 0);
                                 EXPECT_EQ(o.trees, 0);
                             },
                             {"set options", "stop music", "write options", "main page"}},
                      OkCase{"AWindowTakesTheClientSizeAndNoRate", kFullHd,
                             [](platform::framework::Dialog& d) { d.Click(COptionsDialog::kWindowed); },
                             [](const tbOptions2& o) {
                                 // 1024 by 768 is the client size from the links and the rate
                                 // falls to 0, while the last field keeps the 1 of kFullHd.
                                 EXPECT_EQ(o.deviceSettings, (tbDeviceSettings{1024, 768, 0, true, 0, 1}));
                             },
                             kOkWithMusic}),
    [](const ::testing::TestParamInfo<OkCase>& info) { return std::string(info.param.name); });

TEST_F(OptionsDialogTest, CancelRestoresTheSettingsAndChangesNothingElse) {
    options.controlSensitivity = 0.3f;
    const tbOptions2 before = options;
    Open(kFullHd);
    Controls().Slide(COptionsDialog::kSensitivity, 90);
    Controls().Click(COptionsDialog::kFullScreen);
    Controls().Choose(COptionsDialog::kResolution, 1);
    Controls().Click(COptionsDialog::kCancel);
    EXPECT_EQ(options, before);
    // One line in the log shows that nothing was set or written and no music call was made.
    EXPECT_EQ(log, Strings{"main page"});
    EXPECT_EQ(WorkingDeviceSettings(), kWindow);
    EXPECT_FALSE(dialog.IsShown());
}

TEST_F(OptionsDialogTest, EnterPressesCancel) {
    Open(kFullHd);
    Controls().PressDefault();
    EXPECT_EQ(log, Strings{"main page"});
    EXPECT_FALSE(dialog.IsShown());
}

}  // namespace
