#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Animation/AnimationInstance.h"
#include "engine/core/Helpers/Random.h"
#include "engine/core/Root/Tamber.h"
#include "engine/gui/GUIManager/GUIManager.h"
#include "engine/gui/Menu/IMenu.h"
#include "engine/gui/Page/IPage.h"
#include "engine/input/InputManager/InputManagerPlatform.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/train/TrainRecords.h"
#include "main/application/Application.h"
#include "main/application/tests/ApplicationTestSupport.h"
#include "platform/framework/Switches.h"
#include "platform/input/EventQueue.h"
#include "platform/input/VirtualKeys.h"
#include "platform/input_testing/FakePointer.h"
#include "platform/os/Fatal.h"

namespace {

namespace vk = platform::input::vk;

constexpr int kWidth = 160;
constexpr int kHeight = 128;
constexpr int kRideFrames = 600;
// Every step of a run is reached well before this; a run that is not over
// by then has failed.
constexpr int kFrameLimit = 1800;
// Frames a step waits for its page to settle before it acts.
constexpr int kSettle = 10;
constexpr std::uint32_t kSeed = 45;

// The window pixel of a design point of the menus' 1280 x 1024 layout.
platform::input::PointerPoint Design(int x, int y) {
    return {x * kWidth / 1280, y * kHeight / 1024};
}

// The centre of a 220 x 56 plate whose top left is at (x, y) in design units.
platform::input::PointerPoint Plate(int x, int y) {
    return Design(x + 110, y + 28);
}

// What a step sees of the program each frame.
struct Frame {
    int number = 0;
    std::wstring page;
    Tamber::tbGame* game = nullptr;
    bool paused = false;
};

// A step of a scripted run: it waits until `ready` holds (for at least
// `settle` frames since the step began), then `act` posts its input.
struct Step {
    std::string name;
    std::function<bool(const Frame&)> ready;
    std::function<void(const Frame&)> act;
    int settle = kSettle;
};

// What a run saw.
struct SmokeRun {
    int result = -1;
    // The frames the program ran.
    int frames = 0;
    std::string fatal;
    // The name of the first step not reached, empty when the run got through them all.
    std::string stuck;
    std::vector<std::wstring> pages;
    // Each step as it was taken: its frame, its name and the page then.
    std::string trace;
    std::vector<std::wstring> gameArguments;
    int trackLengthBeforeRide = -1;
    int trackLengthAfterRide = -1;
    int ridingFrames = 0;
    bool standingStillWhilePaused = false;
    bool rideMovedAfterResume = false;
    bool gameGoneAtMenu = false;
};

// Drives the program through its own input queue and a fake desktop
// pointer: a click is a press one frame and a release the next at the
// pointer; a key likewise, unless held.
class Driver {
public:
    void Click(platform::input::PointerPoint at) {
        m_Pointer->position = at;
        m_PendingClick = true;
    }
    void Key(int key) {
        platform::input::SyntheticEvents().PostKey(key, true);
        m_Releases.push_back(key);
    }
    void Hold(int key, bool down) { platform::input::SyntheticEvents().PostKey(key, down); }

    // Before the input manager's update of every frame.
    void BeforeInput() {
        platform::input::EventQueue& events = platform::input::SyntheticEvents();
        for (int key : m_Releases) {
            events.PostKey(key, false);
        }
        m_Releases.clear();
        if (m_ReleaseClick) {
            events.PostMouseButton(1, false, m_Pointer->position->x, m_Pointer->position->y);
            m_ReleaseClick = false;
        }
        if (m_PendingClick) {
            events.PostMouseButton(1, true, m_Pointer->position->x, m_Pointer->position->y);
            m_PendingClick = false;
            m_ReleaseClick = true;
        }
    }

    platform::input::testing::FakePointer* m_Pointer = nullptr;

private:
    std::vector<int> m_Releases;
    bool m_PendingClick = false;
    bool m_ReleaseClick = false;
};

bool OnPage(const Frame& frame, std::wstring_view page) {
    return frame.page == page;
}

// Runs the program at kWidth x kHeight through `steps`, one after another.
SmokeRun RunScript(const std::function<std::vector<Step>(Driver&, SmokeRun&)>& makeSteps) {
    const application_test::ScopedTestHome home;
    SmokeRun run;
    Driver driver;
    std::vector<Step> steps = makeSteps(driver, run);
    std::size_t current = 0;
    int stepStart = 0;
    int frameNumber = 0;
    std::wstring lastPage;
    bool lastPaused = false;
    int lastTrainState = -1;

    Tamber::tbApplicationJoins joins = Tamber::DefaultApplicationJoins();
    auto& input = joins.managers[static_cast<std::size_t>(Tamber::tbManagerSlot::Input)];
    input.initialize = [&driver] {
        auto* manager = dynamic_cast<Tamber::Input::tbInputManagerPlatform*>(
            Tamber::Input::tbInputManager::GetInstance());
        auto pointer = std::make_unique<platform::input::testing::FakePointer>();
        pointer->windowRect = platform::input::PointerRect{0, 0, kWidth, kHeight};
        pointer->displayCentre = platform::input::PointerPoint{kWidth / 2, kHeight / 2};
        pointer->position = platform::input::PointerPoint{0, 0};
        driver.m_Pointer = pointer.get();
        manager->UsePointer(std::move(pointer));
        return manager->Initialize();
    };
    input.update = [&] {
        Frame frame;
        frame.number = frameNumber++;
        Tamber::Tamber* root = Tamber::Tamber::GetInstance();
        Tamber::GUI::tbGUIManager* gui = Tamber::GUI::tbGUIManager::GetInstance();
        Tamber::GUI::tbIMenu* menu = gui != nullptr ? gui->GetCurrentMenu() : nullptr;
        const Tamber::GUI::tbIPage* page = menu != nullptr ? menu->GetCurrentPage() : nullptr;
        frame.page = page != nullptr ? page->GetName() : L"";
        frame.game = dynamic_cast<Tamber::tbGame*>(root->FindProcess(L"Game Instance"));
        frame.paused = root->IsPaused();
        if (run.pages.empty() || run.pages.back() != frame.page) {
            run.pages.push_back(frame.page);
        }
        if (frame.game != nullptr) {
            run.gameArguments = frame.game->m_ArgumentList;
        }
        lastPage = frame.page;
        lastPaused = frame.paused;
        lastTrainState = frame.game != nullptr && !frame.game->m_TrainList.empty()
                             ? frame.game->m_TrainList.front()->state
                             : -1;
        driver.BeforeInput();
        if (current < steps.size() && frame.number - stepStart >= steps[current].settle &&
            steps[current].ready(frame)) {
            if (steps[current].act) {
                steps[current].act(frame);
            }
            run.trace += std::to_string(frame.number) + " " + steps[current].name + " on " +
                         std::string(frame.page.begin(), frame.page.end()) + "\n";
            ++current;
            stepStart = frame.number;
        }
        return Tamber::Input::tbInputManager::GetInstance()->Update(0);
    };

    const std::string limit = std::to_string(kFrameLimit);
    const std::string width = std::to_string(kWidth);
    const std::string height = std::to_string(kHeight);
    const char* arguments[] = {
        "whirlcrest",  "-quitafterframe", limit.c_str(),  "-windowed",          "-width",
        width.c_str(), "-height",         height.c_str(), "-constantframetime", "-noerrormsgboxes"};
    platform::framework::SetCommandLine(static_cast<int>(std::size(arguments)), arguments);
    {
        const platform::os::ScopedFatalCapture capture;
        try {
            Tamber::tbApplication application(std::move(joins));
            run.result = application.Run();
        } catch (const platform::os::FatalReported& report) {
            run.fatal = report.Caption() + ": " + report.Message();
        }
    }
    platform::framework::SetCommandLine(0, nullptr);
    run.frames = frameNumber;
    if (current < steps.size()) {
        run.stuck = steps[current].name + " (frame " + std::to_string(frameNumber) + ")";
        run.trace += "stuck on " + std::string(lastPage.begin(), lastPage.end()) +
                     " with the train in state " + std::to_string(lastTrainState) +
                     (lastPaused ? ", paused" : "") + "\n";
    }
    return run;
}

constexpr const wchar_t* kMainPage = L"MainMenu/Main/Main.xml";
constexpr const wchar_t* kQuitPage = L"MainMenu/Quit/Quit.xml";
constexpr const wchar_t* kConfirmPage = L"GameMenu/Confirm/Confirm.xml";

// The level's opening is over and the run under way: the flight has landed
// and (in a riding mode) the train rides.
bool RunUnderWay(const Frame& frame) {
    const Tamber::tbGame* game = frame.game;
    if (game == nullptr || frame.paused) {
        return false;
    }
    const bool flying = game->m_OpeningAnimation != nullptr && game->m_OpeningAnimation->IsPlaying() != 0;
    return !flying && (Tamber::g_GameMode == Tamber::kModeEditor || game->m_RideActive);
}

// The lead car's place on the track, or nothing without a train.
std::optional<float> TrainDistance(const Frame& frame) {
    if (frame.game == nullptr || frame.game->m_TrainList.empty()) {
        return std::nullopt;
    }
    return frame.game->m_TrainList.front()->follower->GetDistance();
}

// Whether the lead car rides: neither waiting at the station nor crashed.
bool TrainRiding(const Frame& frame) {
    if (frame.game == nullptr || frame.game->m_TrainList.empty()) {
        return false;
    }
    const std::int32_t state = frame.game->m_TrainList.front()->state;
    return state >= Tamber::kTrainRiding && state < Tamber::kTrainCrashRequested;
}

constexpr const wchar_t* kReplayPage = L"GameMenu/Replay/Replay.xml";

// The mode's pause page, its Resume and Main menu plates.
struct PauseLayout {
    const wchar_t* page;
    platform::input::PointerPoint resume;
    platform::input::PointerPoint mainMenu;
};

// The run under way (in the editor Space sets the train off), then
// kRideFrames frames of it with the accelerator held; after a crash a
// click (on the replay question's No) starts the next run. It ends with
// the train riding and Escape pressed.
void AddRide(std::vector<Step>& steps, Driver& driver, SmokeRun& run) {
    auto rideStart = std::make_shared<int>(0);
    auto lastAnswer = std::make_shared<int>(0);
    steps.push_back({"the run under way", RunUnderWay,
                     [&driver, &run, rideStart](const Frame& frame) {
                         Tamber::SeedRand(kSeed);
                         *rideStart = frame.number;
                         run.trackLengthBeforeRide = Tamber::g_Report.TrackLength;
                         run.trackLengthAfterRide = Tamber::g_Report.TrackLength;
                         if (Tamber::g_GameMode == Tamber::kModeEditor) {
                             // The editor's train waits for the action key.
                             driver.Key(vk::kSpace);
                         }
                         driver.Hold('W', true);
                     },
                     0});
    steps.push_back(
        {"600 frames of the run",
         [&driver, &run, rideStart, lastAnswer](const Frame& frame) {
             run.trackLengthAfterRide = std::max(run.trackLengthAfterRide, Tamber::g_Report.TrackLength);
             run.ridingFrames += TrainRiding(frame) ? 1 : 0;
             const bool crashed = frame.game != nullptr && !frame.game->m_TrainList.empty() &&
                                  frame.game->m_TrainList.front()->state >= Tamber::kTrainFalling;
             if ((crashed || OnPage(frame, kReplayPage)) && frame.number - *lastAnswer > kSettle) {
                 *lastAnswer = frame.number;
                 // A click ends the cars' fall; No to the replay starts the next run.
                 driver.Click(Design(540 + 100, 500 + 32));
             }
             return frame.number - *rideStart >= kRideFrames && TrainRiding(frame) && !frame.paused &&
                    !OnPage(frame, kReplayPage);
         },
         [&driver](const Frame&) {
             driver.Hold('W', false);
             driver.Key(vk::kEscape);
         },
         0});
}

// Paused with Escape (the game stands still), then resumed from the pause
// page: the train moves on.
void AddPauseAndResume(std::vector<Step>& steps, Driver& driver, SmokeRun& run, const PauseLayout& pause) {
    auto distance = std::make_shared<float>(0.0f);
    steps.push_back({"the pause page",
                     [pause](const Frame& frame) { return frame.paused && OnPage(frame, pause.page); },
                     [distance](const Frame& frame) { *distance = TrainDistance(frame).value_or(-1.0f); }});
    steps.push_back({"the paused game standing still", [](const Frame&) { return true; },
                     [&driver, &run, distance, pause](const Frame& frame) {
                         run.standingStillWhilePaused = frame.paused && TrainDistance(frame) == *distance;
                         driver.Click(pause.resume);
                     }});
    steps.push_back(
        {"the run resumed", [](const Frame& frame) { return !frame.paused && frame.game != nullptr; },
         [distance](const Frame& frame) { *distance = TrainDistance(frame).value_or(-1.0f); }, 0});
    steps.push_back({"the resumed run moving", [](const Frame&) { return true; },
                     [&run, distance](const Frame& frame) {
                         const std::optional<float> now = TrainDistance(frame);
                         run.rideMovedAfterResume = now.has_value() && *now != *distance;
                     },
                     20});
}

// Escape, the pause page's Main menu and Yes to the question: the main
// menu without the game; then Quit and Yes end the program.
void AddMenuAndQuit(std::vector<Step>& steps, Driver& driver, SmokeRun& run, const PauseLayout& pause) {
    steps.push_back({"Escape again",
                     [](const Frame& frame) { return !frame.paused && !OnPage(frame, kReplayPage); },
                     [&driver](const Frame&) { driver.Key(vk::kEscape); }, 0});
    steps.push_back({"the pause page again",
                     [pause](const Frame& frame) { return frame.paused && OnPage(frame, pause.page); },
                     [&driver, pause](const Frame&) { driver.Click(pause.mainMenu); }});
    steps.push_back({"the main-menu question", [](const Frame& frame) { return OnPage(frame, kConfirmPage); },
                     [&driver](const Frame&) { driver.Click(Plate(550, 262)); }});
    steps.push_back({"the main menu",
                     [](const Frame& frame) { return frame.game == nullptr && OnPage(frame, kMainPage); },
                     [&driver, &run](const Frame&) {
                         run.gameGoneAtMenu = true;
                         driver.Click(Design(750 + 190, 897 + 40));
                     }});
    steps.push_back({"the quit question", [](const Frame& frame) { return OnPage(frame, kQuitPage); },
                     [&driver](const Frame&) { driver.Click(Design(640, 482)); }});
}

// What every smoke run must show: no fatal report, every step reached, the
// train riding through most of the 600 frames, the paused game standing still and the resumed
// one moving on, no game left at the main menu, and the program ended by
// Quit with status 0.
void ExpectRideToQuit(const SmokeRun& run) {
    EXPECT_EQ(run.fatal, "");
    EXPECT_EQ(run.stuck, "") << run.trace;
    EXPECT_EQ(run.result, 0);
    EXPECT_LT(run.frames, kFrameLimit);
    EXPECT_GT(run.ridingFrames, kRideFrames / 2);
    EXPECT_TRUE(run.standingStillWhilePaused);
    EXPECT_TRUE(run.rideMovedAfterResume);
    EXPECT_TRUE(run.gameGoneAtMenu);
    ASSERT_FALSE(run.pages.empty());
    EXPECT_EQ(run.pages.back(), kQuitPage);
}

struct ModeCase {
    const wchar_t* mode;
    // The mode's plate on the main page, in design units.
    int plateX;
    int plateY;
    PauseLayout pause;
};

void PrintTo(const ModeCase& c, std::ostream* out) {
    const std::wstring mode = c.mode;
    *out << std::string(mode.begin(), mode.end());
}

class RidingSmoke : public testing::TestWithParam<ModeCase> {};

// A riding mode started from its main-menu button rides for 600 frames,
// pauses and resumes, goes back to the main menu and quits with status 0.
TEST_P(RidingSmoke, StartsFromItsButtonRidesPausesResumesAndQuits) {
    const ModeCase& c = GetParam();
    const SmokeRun run = RunScript([&c](Driver& driver, SmokeRun& seen) {
        std::vector<Step> steps;
        steps.push_back(
            {"the main page", [](const Frame& frame) { return OnPage(frame, kMainPage); },
             [&driver, &c](const Frame&) { driver.Click(Design(c.plateX + 190, c.plateY + 40)); }});
        AddRide(steps, driver, seen);
        AddPauseAndResume(steps, driver, seen, c.pause);
        AddMenuAndQuit(steps, driver, seen, c.pause);
        return steps;
    });
    ExpectRideToQuit(run);
    EXPECT_EQ(run.gameArguments, (std::vector<std::wstring>{L"Level1", c.mode}));
    // The track grows behind the train as it flies.
    EXPECT_GT(run.trackLengthAfterRide, run.trackLengthBeforeRide);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, RidingSmoke,
    testing::Values(
        ModeCase{L"Racing", 750, 565, {L"GameMenu/Pause/RacingPause.xml", Plate(530, 279), Plate(286, 420)}},
        ModeCase{L"FreeRide", 800, 405, {L"GameMenu/Pause/Pause.xml", Plate(530, 279), Plate(329, 356)}}),
    [](const testing::TestParamInfo<ModeCase>& info) {
        const std::wstring mode = info.param.mode;
        return std::string(mode.begin(), mode.end());
    });

}  // namespace
