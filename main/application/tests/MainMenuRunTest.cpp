/*
 * Drives the whole program through its main menu with a scripted pointer, mouse buttons and keys,
 * then checks the pages shown, the arguments the game was started with and the pixels of the last
 * frame. RunMenu does the work: it replaces the input and GUI slots' hooks, so that input is
 * posted just before the input manager updates and the menu is observed just after the GUI manager
 * does. The outcome comes back in one record, which the tests examine with helpers that take
 * positions in the menu's own layout units. Since only the last frame's pixels are kept, a test
 * that compares two pictures makes two runs.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Root/Tamber.h"
#include "engine/framework/OptionsDialog/OptionsDialog.h"
#include "engine/gui/GUIManager/GUIManager.h"
#include "engine/gui/Menu/IMenu.h"
#include "engine/gui/Page/IPage.h"
#include "engine/input/InputManager/InputManagerPlatform.h"
#include "game/core/Game.h"
#include "main/application/Application.h"
#include "main/application/tests/ApplicationTestSupport.h"
#include "platform/framework/Framework.h"
#include "platform/framework/Switches.h"
#include "platform/image/ImageFiles.h"
#include "platform/input/EventQueue.h"
#include "platform/input/Pointer.h"
#include "platform/input/VirtualKeys.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"

namespace {

// Half the menu layout in both directions, so two design units make one pixel and the picture
// keeps its proportions.
constexpr int kWidth = 640;
constexpr int kHeight = 512;
// Frames until the title page has given way to the main page.
constexpr int kAfterIntro = 80;

// The desktop pointer over a window that fills the top-left of the desktop
// and has focus; the test moves it.
class tbFakePointer : public platform::input::Pointer {
public:
    // The point is borrowed: it belongs to the caller and must outlive the input manager that
    // holds this object.
    explicit tbFakePointer(platform::input::PointerPoint* at) : m_At(at) {}
    std::optional<platform::input::PointerPoint> Position() const override { return *m_At; }
    std::optional<platform::input::PointerRect> WindowRect() const override {
        // With the window's corner at the desktop's origin, desktop and window coordinates are the
        // same, so one point serves both the fake pointer and the posted mouse events.
        return platform::input::PointerRect{0, 0, kWidth, kHeight};
    }
    bool WindowHasFocus() const override { return true; }
    std::optional<platform::input::PointerPoint> DisplayCentre() const override {
        return platform::input::PointerPoint{kWidth / 2, kHeight / 2};
    }
    // Requests to move the pointer are ignored, so the position changes only when the test's
    // script changes it.
    void MoveTo(platform::input::PointerPoint) override {}
    void ShowCursor(bool) override {}

private:
    platform::input::PointerPoint* m_At;
};

// The window pixel of a design point of the 1280 x 1024 menu layout.
platform::input::PointerPoint Design(int x, int y) {
    // Multiplies before dividing, since 640 / 1280 alone would be 0. Odd units round down: (615,
    // 889) gives (307, 444).
    return {x * kWidth / 1280, y * kHeight / 1024};
}

// What one run of the whole program saw.
struct tbRun {
    int result = -1;
    // How many frames the GUI manager updated.
    int frames = 0;
    // Holds a name only when it differs from the one before, so staying on a page adds nothing and
    // coming back to it adds it again.
    std::vector<std::wstring> pages;
    // The arguments of the last game seen; they stay after that game is gone and are empty if none
    // was started.
    std::vector<std::wstring> gameArguments;
    // Pixels row by row from the top, with red in bits 16 to 23, green in 8 to 15 and blue in 0 to
    // 7. Empty when the frame's file could not be read or decoded.
    std::vector<std::uint32_t> lastFrame;
};

// Runs the program for `frames` frames at 640 x 512; on frame f the pointer
// moves to `moves[f]`, and `clicks[f]` (a mouse button, or a key when
// negative) is pressed that frame and released the next, through the
// program's own input queue; `atFrame` runs after the GUI manager's update
// of every frame, with the frame's number.
tbRun RunMenu(int frames, const std::map<int, platform::input::PointerPoint>& moves,
              const std::map<int, int>& clicks, const std::function<void(int frame)>& atFrame = {}) {
    const application_test::ScopedTestHome home;
    const std::filesystem::path frame =
        platform::os::SaveFolder() / platform::framework::Framework::LastFrameFileName();
    // Without this, a run that wrote no frame could be judged by a file left from an earlier one.
    std::filesystem::remove(frame);
    // Named strings, because the argument array keeps only their character pointers and these must
    // stay valid for as long as the command line is in use.
    const std::string count = std::to_string(frames);
    const std::string width = std::to_string(kWidth);
    const std::string height = std::to_string(kHeight);
    const char* arguments[] = {"whirlcrest",     "-quitafterframe", count.c_str(), "-windowed",
                               "-width",         width.c_str(),     "-height",     height.c_str(),
                               "-dumplastframe", "-noerrormsgboxes"};
    platform::framework::SetCommandLine(static_cast<int>(std::size(arguments)), arguments);
    tbRun run;
    platform::input::PointerPoint pointer{0, 0};
    int frameNumber = 0;
    int released = 0;
    Tamber::tbApplicationJoins joins = Tamber::DefaultApplicationJoins();
    auto& input = joins.managers[static_cast<std::size_t>(Tamber::tbManagerSlot::Input)];
    // The fake pointer goes in before Initialize, so the manager never starts on the real one.
    input.initialize = [&pointer] {
        auto* manager = dynamic_cast<Tamber::Input::tbInputManagerPlatform*>(
            Tamber::Input::tbInputManager::GetInstance());
        manager->UsePointer(std::make_unique<tbFakePointer>(&pointer));
        return manager->Initialize();
    };
    input.update = [&] {
        platform::input::EventQueue& events = platform::input::SyntheticEvents();
        // The release comes before the move, so a button goes up where it went down. The press
        // comes after the move, so a click scripted for the same frame lands at the new position.
        if (released != 0) {
            released > 0 ? events.PostMouseButton(released, false, pointer.x, pointer.y)
                         : events.PostKey(-released, false);
            released = 0;
        }
        if (const auto move = moves.find(frameNumber); move != moves.end()) {
            pointer = move->second;
        }
        if (const auto click = clicks.find(frameNumber); click != clicks.end()) {
            click->second > 0 ? events.PostMouseButton(click->second, true, pointer.x, pointer.y)
                              : events.PostKey(-click->second, true);
            // Keeps the sign, so the next frame knows whether to release a button or a key; 0
            // means nothing is held.
            released = click->second;
        }
        // Counted before the GUI hook runs in the same frame, which is why that hook passes on
        // frameNumber - 1.
        ++frameNumber;
        return Tamber::Input::tbInputManager::GetInstance()->Update(0);
    };
    joins.managers[static_cast<std::size_t>(Tamber::tbManagerSlot::GUI)].update = [&] {
        Tamber::GUI::tbGUIManager* gui = Tamber::GUI::tbGUIManager::GetInstance();
        // The manager updates first, so the page recorded is the one this frame's input led to.
        const int result = gui->Update(0);
        ++run.frames;
        Tamber::GUI::tbIMenu* menu = gui->GetCurrentMenu();
        const Tamber::GUI::tbIPage* page = menu != nullptr ? menu->GetCurrentPage() : nullptr;
        const std::wstring name = page != nullptr ? page->GetName() : L"none";
        if (run.pages.empty() || run.pages.back() != name) {
            run.pages.push_back(name);
        }
        // Copied while the game lives, because the process may be gone by the end of the run.
        if (auto* game =
                dynamic_cast<Tamber::tbGame*>(Tamber::Tamber::GetInstance()->FindProcess(L"Game Instance"))) {
            run.gameArguments = game->m_ArgumentList;
        }
        if (atFrame) {
            atFrame(frameNumber - 1);
        }
        return result;
    };
    {
        // The hooks refer to locals of this function, and the inner scope destroys the application
        // while they are still alive.
        Tamber::tbApplication application(std::move(joins));
        run.result = application.Run();
    }
    platform::framework::SetCommandLine(0, nullptr);
    std::string error;
    const auto bytes = platform::os::ReadWholeFile(frame, error);
    platform::image::Image image;
    if (bytes && platform::image::DecodeImage(*bytes, frame.string(), image, error)) {
        const std::vector<std::uint8_t>& texels = image.At(0, 0).bytes;
        run.lastFrame.resize(texels.size() / 4);
        for (std::size_t i = 0; i < run.lastFrame.size(); ++i) {
            // The decoded bytes come as blue, green, red and a fourth that is dropped.
            run.lastFrame[i] = static_cast<std::uint32_t>(texels[4 * i]) |
                               static_cast<std::uint32_t>(texels[4 * i + 1]) << 8 |
                               static_cast<std::uint32_t>(texels[4 * i + 2]) << 16;
        }
    }
    return run;
}

// The mean of each channel over a design rectangle of the last frame.
struct tbMean {
    int red;
    int green;
    int blue;
};
// The rectangle must lie inside a frame that was read and cover at least one pixel, since the sums
// are divided by the count. The sample at (854, 244), 20 by 10 units, covers pixels 427 to 436
// across and 122 to 126 down, 50 in all.
tbMean Mean(const tbRun& run, int x, int y, int w, int h) {
    const platform::input::PointerPoint from = Design(x, y);
    const platform::input::PointerPoint to = Design(x + w, y + h);
    long long sums[3] = {0, 0, 0};
    long long count = 0;
    for (int py = from.y; py < to.y; ++py) {
        for (int px = from.x; px < to.x; ++px) {
            const std::uint32_t pixel = run.lastFrame[static_cast<std::size_t>(py) * kWidth + px];
            sums[0] += (pixel >> 16) & 0xFF;
            sums[1] += (pixel >> 8) & 0xFF;
            sums[2] += pixel & 0xFF;
            ++count;
        }
    }
    return {static_cast<int>(sums[0] / count), static_cast<int>(sums[1] / count),
            static_cast<int>(sums[2] / count)};
}

// Whether some pixel of the design rectangle is near white (a white label).
bool HasWhite(const tbRun& run, int x, int y, int w, int h) {
    const platform::input::PointerPoint from = Design(x, y);
    const platform::input::PointerPoint to = Design(x + w, y + h);
    for (int py = from.y; py < to.y; ++py) {
        for (int px = from.x; px < to.x; ++px) {
            const std::uint32_t pixel = run.lastFrame[static_cast<std::size_t>(py) * kWidth + px];
            // All three channels must be above 200, so a strong colour with one weak channel, such
            // as amber, does not count as white.
            if (((pixel >> 16) & 0xFF) > 200 && ((pixel >> 8) & 0xFF) > 200 && (pixel & 0xFF) > 200) {
                return true;
            }
        }
    }
    return false;
}

// The plates of the main page, in design units.
constexpr int kCampaign[2] = {850, 240};
// The tests treat a plate as 380 by 80 units from this corner, so adding 190 and 40 gives its
// centre: (990, 445) here, pixel (495, 222).
constexpr int kFreeRide[2] = {800, 405};

TEST(MainMenuRun, TheMainPageDrawsItsBackdropPlatesAndLabelsAndLightsThePlateUnderThePointer) {
    // The pointer rests on the plate from frame 0, so this also covers a plate that lights without
    // the pointer moving once the page is up.
    const tbRun run = RunMenu(kAfterIntro + 10, {{0, Design(kCampaign[0] + 190, kCampaign[1] + 40)}}, {});
    EXPECT_EQ(run.result, 0);
    ASSERT_EQ(run.lastFrame.size(), static_cast<std::size_t>(kWidth * kHeight));
    ASSERT_FALSE(run.pages.empty());
    EXPECT_EQ(run.pages.back(), L"MainMenu/Main/Main.xml");
    // The backdrop: the evening sky, blue over red.
    const tbMean sky = Mean(run, 0, 0, 200, 100);
    EXPECT_GT(sky.blue, sky.red);
    EXPECT_GT(sky.blue, 20);
    // The lit plate is amber; the other plates stay dark glass with white labels.
    const tbMean lit = Mean(run, kCampaign[0] + 4, kCampaign[1] + 4, 20, 10);
    const tbMean plain = Mean(run, kFreeRide[0] + 4, kFreeRide[1] + 4, 20, 10);
    EXPECT_GT(lit.red, lit.blue + 40);
    EXPECT_GT(plain.blue, plain.red);
    EXPECT_TRUE(HasWhite(run, kFreeRide[0], kFreeRide[1], 380, 80));
    // The lit plate's label must have changed colour too, as no near-white pixel may remain on it.
    EXPECT_FALSE(HasWhite(run, kCampaign[0], kCampaign[1], 380, 80));
}

TEST(MainMenuRun, APlateLightsWhenThePointerMovesOntoItAndGoesDarkWhenItLeaves) {
    const platform::input::PointerPoint on = Design(kFreeRide[0] + 190, kFreeRide[1] + 40);
    const tbRun lit = RunMenu(kAfterIntro + 10, {{kAfterIntro, on}}, {});
    // The pointer enters at frame 70 and leaves at frame 80 for a spot away from the plates, which
    // gives the plate ten frames to go dark.
    const tbRun left =
        RunMenu(kAfterIntro + 10, {{kAfterIntro - 10, on}, {kAfterIntro, Design(100, 600)}}, {});
    const tbMean litPlate = Mean(lit, kFreeRide[0] + 4, kFreeRide[1] + 4, 20, 10);
    const tbMean leftPlate = Mean(left, kFreeRide[0] + 4, kFreeRide[1] + 4, 20, 10);
    EXPECT_GT(litPlate.red, litPlate.blue + 40);
    EXPECT_GT(leftPlate.blue, leftPlate.red);
    EXPECT_TRUE(HasWhite(left, kFreeRide[0], kFreeRide[1], 380, 80));
}

TEST(MainMenuRun, EachModeButtonStartsTheGameOnLevelOneInItsMode) {
    struct tbCase {
        int x;
        int y;
        const wchar_t* mode;
    };
    for (const tbCase& c :
         {tbCase{850, 240, L"Campaign"}, tbCase{800, 405, L"FreeRide"}, tbCase{750, 565, L"Racing"}}) {
        // Pressed on frame 80 and released on 81, the click leaves ten of the 92 frames for the
        // game process to appear and its arguments to be copied.
        const tbRun run = RunMenu(kAfterIntro + 12, {{0, Design(c.x + 190, c.y + 40)}}, {{kAfterIntro, 1}});
        EXPECT_EQ(run.result, 0);
        EXPECT_EQ(run.gameArguments, (std::vector<std::wstring>{L"Level1", c.mode}));
    }
}

TEST(MainMenuRun, QuitAsksFirstNoGoesBackAndYesEndsTheRun) {
    const platform::input::PointerPoint quit = Design(750 + 190, 897 + 40);
    const platform::input::PointerPoint no = Design(640, 578);
    const platform::input::PointerPoint yes = Design(640, 482);
    // The plate is clicked on frame 80, the pointer moves on 84 and the answer is clicked on 88,
    // so the question page has time to open before it is answered.
    const tbRun back = RunMenu(kAfterIntro + 20, {{0, quit}, {kAfterIntro + 4, no}},
                               {{kAfterIntro, 1}, {kAfterIntro + 8, 1}});
    EXPECT_EQ(back.result, 0);
    EXPECT_EQ(back.pages.back(), L"MainMenu/Main/Main.xml");
    // Ending on the main page would also be the result of a click that missed, so the question
    // page must be found among those shown.
    EXPECT_NE(std::find(back.pages.begin(), back.pages.end(), L"MainMenu/Quit/Quit.xml"), back.pages.end());
    const tbRun ended = RunMenu(kAfterIntro + 200, {{0, quit}, {kAfterIntro + 4, yes}},
                                {{kAfterIntro, 1}, {kAfterIntro + 8, 1}});
    EXPECT_EQ(ended.result, 0);
    EXPECT_EQ(ended.pages.back(), L"MainMenu/Quit/Quit.xml");
    // Yes ends the run long before the frame limit would.
    EXPECT_LT(ended.frames, kAfterIntro + 100);
}

TEST(MainMenuRun, OptionsOpensTheDialogOverItsPageAndCancelGoesBack) {
    bool shownOnOptions = false;
    const tbRun run = RunMenu(
        kAfterIntro + 16, {{0, Design(700 + 190, 733 + 40)}}, {{kAfterIntro, 1}},
        [&shownOnOptions](int frame) {
            // Acts once, six frames after the click. Cancel is pressed on the dialog object
            // directly, and the ten frames left let the menu return to its main page.
            if (frame != kAfterIntro + 6) {
                return;
            }
            Tamber::Framework::COptionsDialog& dialog = Tamber::Framework::OptionsDialog();
            Tamber::GUI::tbIMenu* menu = Tamber::GUI::tbGUIManager::GetInstance()->GetCurrentMenu();
            shownOnOptions = dialog.IsShown() && menu != nullptr && menu->GetCurrentPage() != nullptr &&
                             menu->GetCurrentPage()->GetName() == L"MainMenu/Options/Options.xml";
            dialog.GetDialog().Click(Tamber::Framework::COptionsDialog::kCancel);
        });
    EXPECT_EQ(run.result, 0);
    EXPECT_TRUE(shownOnOptions);
    // The dialog is reached through a function and outlives the run, so its state can still be
    // asked for here.
    EXPECT_FALSE(Tamber::Framework::OptionsDialog().IsShown());
    EXPECT_EQ(run.pages.back(), L"MainMenu/Main/Main.xml");
    EXPECT_TRUE(run.gameArguments.empty());
}

TEST(MainMenuRun, SpaceOpensTheWorkshopWhoseButtonStartsTheEditor) {
    // Keys are scripted as negative codes: space goes down on frame 80, and the mouse clicks the
    // page's button on frame 88.
    const tbRun run = RunMenu(kAfterIntro + 16, {{kAfterIntro + 4, Design(615, 889)}},
                              {{kAfterIntro, -platform::input::vk::kSpace}, {kAfterIntro + 8, 1}});
    EXPECT_EQ(run.result, 0);
    EXPECT_NE(std::find(run.pages.begin(), run.pages.end(), L"MainMenu/Workshop/Workshop.xml"),
              run.pages.end());
    EXPECT_EQ(run.gameArguments, (std::vector<std::wstring>{L"Level1", L"Editor"}));
}

TEST(MainMenuRun, PLeavesTheWorkshopForTheMainPage) {
    const tbRun run =
        RunMenu(kAfterIntro + 16, {}, {{kAfterIntro, -platform::input::vk::kSpace}, {kAfterIntro + 8, -'P'}});
    EXPECT_EQ(run.result, 0);
    // The full list is compared, so an extra page on the way or a second showing of the title page
    // would fail.
    EXPECT_EQ(run.pages,
              (std::vector<std::wstring>{L"MainMenu/Intro1/Intro1.xml", L"MainMenu/Main/Main.xml",
                                         L"MainMenu/Workshop/Workshop.xml", L"MainMenu/Main/Main.xml"}));
    EXPECT_TRUE(run.gameArguments.empty());
}

// Back from a game the menu opens on its main page, and the click the
// application posts for it does not choose the button under the pointer.
TEST(MainMenuRun, AMenuRequestFromTheGameComesBackToTheMainPageWithoutTheIntro) {
    bool gameGone = false;
    // The pointer stays on the Campaign plate for the whole run. If the click posted on the return
    // chose it, a second game would start and its ride page would follow the last entry of the
    // expected list.
    const tbRun run = RunMenu(kAfterIntro + 40, {{0, Design(kCampaign[0] + 190, kCampaign[1] + 40)}},
                              {{kAfterIntro, 1}}, [&gameGone](int frame) {
                                  Tamber::Tamber* root = Tamber::Tamber::GetInstance();
                                  // Ten frames after the click, with the game running, the root is
                                  // asked to change to the menu process.
                                  if (frame == kAfterIntro + 10) {
                                      root->SetNextProcess(L"tbMenu", {});
                                      root->SetChangeRequest(1);
                                  }
                                  // Overwritten on each frame, so the value checked is that of the
                                  // last one.
                                  gameGone = root->FindProcess(L"Game Instance") == nullptr;
                              });
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.gameArguments, (std::vector<std::wstring>{L"Level1", L"Campaign"}));
    EXPECT_TRUE(gameGone);
    // In between, the game's ride HUD page.
    EXPECT_EQ(run.pages,
              (std::vector<std::wstring>{L"MainMenu/Intro1/Intro1.xml", L"MainMenu/Main/Main.xml",
                                         L"GameMenu/RacingRide/RacingRide.xml", L"MainMenu/Main/Main.xml"}));
}

}  // namespace
