#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Element/Instance.h"
#include "engine/core/Helpers/Random.h"
#include "engine/core/Root/ITamberPlatform.h"
#include "engine/core/Root/Tamber.h"
#include "engine/gui/Font/IFont.h"
#include "engine/gui/GUIManager/GUIManager.h"
#include "engine/gui/Menu/IMenu.h"
#include "engine/gui/Page/IPage.h"
#include "engine/input/InputManager/InputManagerPlatform.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "main/application/Application.h"
#include "main/application/tests/ApplicationTestSupport.h"
#include "main/application/tests/Autopilot.h"
#include "platform/framework/Switches.h"
#include "platform/gfx/Device.h"
#include "platform/input/EventQueue.h"
#include "platform/input/VirtualKeys.h"
#include "platform/input_testing/FakePointer.h"
#include "platform/os/Clock.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 512;
// Frames until the title page has given way to the main page.
constexpr int kAfterIntro = 80;
// Frames the results take to slide in.
constexpr int kResultsSettle = 60;

namespace vk = platform::input::vk;

// The window pixel of a design point of the 1280 x 1024 menu layout.
platform::input::PointerPoint Design(int x, int y) {
    return {x * kWidth / 1280, y * kHeight / 1024};
}

// The input manager's view of the test's pointer, which the test moves.
class tbSharedPointer final : public platform::input::Pointer {
public:
    explicit tbSharedPointer(std::shared_ptr<platform::input::testing::FakePointer> pointer)
        : m_Pointer(std::move(pointer)) {}
    std::optional<platform::input::PointerPoint> Position() const override { return m_Pointer->Position(); }
    std::optional<platform::input::PointerRect> WindowRect() const override {
        return m_Pointer->WindowRect();
    }
    bool WindowHasFocus() const override { return m_Pointer->WindowHasFocus(); }
    std::optional<platform::input::PointerPoint> DisplayCentre() const override {
        return m_Pointer->DisplayCentre();
    }
    void MoveTo(platform::input::PointerPoint point) override { m_Pointer->MoveTo(point); }
    void ShowCursor(bool shown) override { m_Pointer->ShowCursor(shown); }

private:
    std::shared_ptr<platform::input::testing::FakePointer> m_Pointer;
};

Tamber::tbGame* RunningGame() {
    return dynamic_cast<Tamber::tbGame*>(Tamber::Tamber::GetInstance()->FindProcess(L"Game Instance"));
}

std::wstring CurrentPage() {
    Tamber::GUI::tbIMenu* menu = Tamber::GUI::tbGUIManager::GetInstance()->GetCurrentMenu();
    const Tamber::GUI::tbIPage* page = menu != nullptr ? menu->GetCurrentPage() : nullptr;
    return page != nullptr ? page->GetName() : L"none";
}

// The back buffer as the last frame left it, 0xAARRGGBB row by row from the top.
std::vector<platform::gfx::Color32> ReadBackBuffer() {
    platform::gfx::Device* device = Tamber::ITamberPlatform::GetInstance()->GetDevice();
    platform::gfx::Surface* back = device->BackBuffer();
    std::vector<platform::gfx::Color32> pixels;
    device->ReadPixels(back, {0, 0, back->Width(), back->Height()}, pixels);
    return pixels;
}

bool MeshShown(const std::wstring& name) {
    const Tamber::tbIStaticMesh* mesh = Tamber::tbIMeshManager::GetInstance()->FindStaticMesh(name);
    return mesh != nullptr && mesh->GetInstanceCount() > 0 && mesh->GetInstance(0)->GetEnabled() != 0;
}

std::wstring FontText(const std::wstring& name) {
    Tamber::GUI::tbIFont* font = Tamber::GUI::tbIGUIManager::GetInstance()->GetFont(name);
    return font != nullptr ? font->GetText() : L"(none)";
}

// What the player saw and did, step by step.
struct tbPlaythrough {
    int result = -1;
    application_test::tbRideOutcome ride;
    std::vector<std::wstring> pages;
    std::vector<std::wstring> gameArguments;
    // The level the game started on, and the one the results were of.
    int startLevel = 0;
    int levelAtResults = 0;
    // The results, once they have slid in: the frame and the three medals.
    std::vector<platform::gfx::Color32> results;
    std::array<bool, 3> resultsMedals{};
    // "ResultsResume" started this level, and the run on it was going.
    int nextLevel = 0;
    bool nextRunGoing = false;
    // Achievements page 1 over the pause menu: the frame, tile 1's three
    // medals and its leaderboard row.
    std::vector<platform::gfx::Color32> achievements;
    std::array<bool, 3> tileOneMedals{};
    std::wstring rowName;
    std::wstring rowScore;
    int frames = 0;
    // The step the player was at when the program ended, and how long it took.
    int step = 0;
};

// The player's steps after the ride, each waiting for what it needs.
enum tbStep {
    kRiding,
    kResultsSettling,
    kNextLevelWait,
    kPauseWait,
    kAchievementsWait,
    kBackToPauseWait,
    kConfirmWait,
    kMainMenuWait,
    kQuitWait,
    kQuitting
};

// The whole program at 640 x 512 from the main menu in the current save
// folder: a player at the mouse and keyboard, through the program's own
// input queue, with the autopilot at the keys during the ride of the level
// Campaign starts on. kFull: the player then goes on to the next level, the
// achievements page, back to the main menu and quits; kToResults: the
// window closes once the results have slid in; kStartOnly: it closes as
// soon as the game has started, before the ride.
enum class tbTour { kStartOnly, kToResults, kFull };

tbPlaythrough PlayFromTheMainMenu(tbTour tour) {
    tbPlaythrough play;
    auto pointer = std::make_shared<platform::input::testing::FakePointer>();
    pointer->windowRect = platform::input::PointerRect{0, 0, kWidth, kHeight};
    pointer->position = Design(850 + 190, 240 + 40);
    application_test::tbAutopilot pilot;
    bool seeded = false;
    int frame = 0;
    int stepFrames = 0;
    int releaseButton = 0;
    int releaseKey = 0;
    tbStep step = kRiding;
    // A click `delay` frames after the pointer moved to `at`.
    auto clickAt = [&](platform::input::PointerPoint at, int delay) {
        if (stepFrames == 1) {
            pointer->position = at;
        } else if (stepFrames == 1 + delay) {
            platform::input::SyntheticEvents().PostMouseButton(1, true, at.x, at.y);
            releaseButton = 1;
        }
    };
    auto pressKey = [&](int key) {
        platform::input::SyntheticEvents().PostKey(key, true);
        releaseKey = key;
    };
    auto next = [&](tbStep to) {
        step = to;
        stepFrames = 0;
    };
    Tamber::tbApplicationJoins joins = Tamber::DefaultApplicationJoins();
    auto& input = joins.managers[static_cast<std::size_t>(Tamber::tbManagerSlot::Input)];
    input.initialize = [pointer] {
        auto* manager = dynamic_cast<Tamber::Input::tbInputManagerPlatform*>(
            Tamber::Input::tbInputManager::GetInstance());
        manager->UsePointer(std::make_unique<tbSharedPointer>(pointer));
        return manager->Initialize();
    };
    input.update = [&] {
        platform::input::EventQueue& events = platform::input::SyntheticEvents();
        ++frame;
        ++stepFrames;
        const std::wstring page = CurrentPage();
        if (play.pages.empty() || play.pages.back() != page) {
            play.pages.push_back(page);
        }
        if (releaseButton != 0) {
            events.PostMouseButton(releaseButton, false, pointer->position->x, pointer->position->y);
            releaseButton = 0;
        }
        if (releaseKey != 0) {
            events.PostKey(releaseKey, false);
            releaseKey = 0;
        }
        Tamber::tbGame* game = RunningGame();
        switch (step) {
            case kRiding:
                if (game == nullptr) {
                    // The main page: Campaign, by pointer and click.
                    if (frame == kAfterIntro) {
                        events.PostMouseButton(1, true, pointer->position->x, pointer->position->y);
                        releaseButton = 1;
                    }
                    break;
                }
                if (!seeded) {
                    seeded = true;
                    Tamber::SeedRand(1);
                    play.gameArguments = game->m_ArgumentList;
                    play.startLevel = Tamber::g_LevelIndex;
                    if (tour == tbTour::kStartOnly) {
                        next(kQuitting);
                        break;
                    }
                }
                if (!pilot.Step()) {
                    play.ride = pilot.Outcome();
                    play.levelAtResults = Tamber::g_LevelIndex;
                    next(play.ride.completed ? kResultsSettling : kQuitting);
                }
                break;
            case kResultsSettling:
                if (stepFrames == kResultsSettle) {
                    play.results = ReadBackBuffer();
                    play.resultsMedals = {MeshShown(L"Results Bronze Plane"),
                                          MeshShown(L"Results Silver Plane"),
                                          MeshShown(L"Results Gold Plane")};
                    if (tour != tbTour::kFull) {
                        next(kQuitting);
                    }
                } else if (stepFrames > kResultsSettle) {
                    // "Next": the plate at (100, 900), 240 x 64.
                    const int at = stepFrames - kResultsSettle;
                    if (at == 1) {
                        pointer->position = Design(220, 932);
                    } else if (at == 5) {
                        events.PostMouseButton(1, true, pointer->position->x, pointer->position->y);
                        releaseButton = 1;
                        next(kNextLevelWait);
                    }
                }
                break;
            case kNextLevelWait:
                if (game != nullptr && !game->m_ResultsShown && Tamber::g_LevelIndex != play.levelAtResults &&
                    !game->m_TrainList.empty() && game->m_RideActive) {
                    if (play.nextLevel == 0) {
                        play.nextLevel = Tamber::g_LevelIndex;
                        stepFrames = 0;
                    }
                    if (stepFrames == 30) {
                        play.nextRunGoing = !Tamber::Tamber::GetInstance()->IsPaused();
                        pressKey(vk::kEscape);
                        next(kPauseWait);
                    }
                } else if (stepFrames > 30 * 30) {
                    next(kQuitting);
                }
                break;
            case kPauseWait:
                if (page == L"GameMenu/Pause/Pause.xml") {
                    // "Levels": the plate at (779, 529), 220 x 56.
                    clickAt(Design(889, 557), 8);
                    if (stepFrames > 10) {
                        next(kAchievementsWait);
                    }
                } else if (stepFrames > 300) {
                    next(kQuitting);
                }
                break;
            case kAchievementsWait:
                if (page == L"GameMenu/Achievements/Achievements.xml") {
                    // Time for the slide and the leaderboard's download.
                    if (stepFrames == 60) {
                        play.achievements = ReadBackBuffer();
                        play.tileOneMedals = {MeshShown(L"Achievement 1 Bronze Plane"),
                                              MeshShown(L"Achievement 1 Silver Plane"),
                                              MeshShown(L"Achievement 1 Gold Plane")};
                        play.rowName = FontText(L"Leaderboard Name 1");
                        play.rowScore = FontText(L"Leaderboard Score 1");
                        pressKey(vk::kEscape);
                        next(kBackToPauseWait);
                    }
                } else if (stepFrames > 300) {
                    next(kQuitting);
                }
                break;
            case kBackToPauseWait:
                if (page == L"GameMenu/Pause/Pause.xml") {
                    // "Main menu": the plate at (329, 356), 220 x 56.
                    clickAt(Design(439, 384), 8);
                    if (stepFrames > 10) {
                        next(kConfirmWait);
                    }
                } else if (stepFrames > 300) {
                    next(kQuitting);
                }
                break;
            case kConfirmWait:
                if (page == L"GameMenu/Confirm/Confirm.xml") {
                    // "Yes": the plate at (550, 262), 180 x 56.
                    clickAt(Design(640, 290), 8);
                    if (stepFrames > 10) {
                        next(kMainMenuWait);
                    }
                } else if (stepFrames > 300) {
                    next(kQuitting);
                }
                break;
            case kMainMenuWait:
                if (game == nullptr && page == L"MainMenu/Main/Main.xml") {
                    // "Quit": the plate at (750, 897), 380 x 80.
                    clickAt(Design(940, 937), 20);
                    if (stepFrames > 22) {
                        next(kQuitWait);
                    }
                } else if (stepFrames > 300) {
                    next(kQuitting);
                }
                break;
            case kQuitWait:
                if (page == L"MainMenu/Quit/Quit.xml") {
                    // "Yes" on the question.
                    clickAt(Design(640, 482), 8);
                } else if (stepFrames > 300) {
                    next(kQuitting);
                }
                break;
            case kQuitting:
                application_test::CloseTheWindow();
                break;
        }
        play.step = step;
        return Tamber::Input::tbInputManager::GetInstance()->Update(0);
    };
    const std::string frames = std::to_string(30 * 300);
    const char* arguments[] = {
        "whirlcrest", "-quitafterframe",    frames.c_str(), "-windowed",       "-width", "640", "-height",
        "512",        "-constantframetime", "0.0333333",    "-noerrormsgboxes"};
    platform::framework::SetCommandLine(static_cast<int>(std::size(arguments)), arguments);
    // The game's clock advances by the frame limiter's waits alone.
    auto now = std::make_shared<std::int64_t>(0);
    platform::os::SetPerformanceCounterSource([now] { return *now += 1000; });
    platform::os::SetSleepSource([now](std::int64_t ticks) { *now += ticks; });
    {
        Tamber::tbApplication application(std::move(joins));
        play.result = application.Run();
    }
    platform::os::SetSleepSource({});
    platform::os::SetPerformanceCounterSource({});
    platform::framework::SetCommandLine(0, nullptr);
    play.frames = frame;
    return play;
}

// The mean colour of a window rectangle of a frame, as (r, g, b).
std::array<int, 3> Mean(const std::vector<platform::gfx::Color32>& frame, int x, int y, int w, int h) {
    std::array<long long, 3> sums{};
    for (int py = y; py < y + h; ++py) {
        for (int px = x; px < x + w; ++px) {
            const platform::gfx::Color32 pixel = frame[static_cast<std::size_t>(py) * kWidth + px];
            sums[0] += (pixel >> 16) & 0xFF;
            sums[1] += (pixel >> 8) & 0xFF;
            sums[2] += pixel & 0xFF;
        }
    }
    const long long count = static_cast<long long>(w) * h;
    return {static_cast<int>(sums[0] / count), static_cast<int>(sums[1] / count),
            static_cast<int>(sums[2] / count)};
}

// The results as the player sees them once they have slid in: the score
// wing's deep blue feathers on the left, the status wing's teal ones on the
// right, and between them the one medal the run's stars earn, in its metal.
void ExpectResultsShown(const tbPlaythrough& play) {
    ASSERT_EQ(play.results.size(), static_cast<std::size_t>(kWidth * kHeight));
    const std::array<int, 3> scoreWing = Mean(play.results, 150, 205, 60, 8);
    EXPECT_GT(scoreWing[2], scoreWing[0] + 50) << "score wing";
    EXPECT_GT(scoreWing[2], scoreWing[1] + 30) << "score wing";
    const std::array<int, 3> statusWing = Mean(play.results, 330, 205, 60, 8);
    EXPECT_GT(statusWing[1], statusWing[0] + 40) << "status wing";
    EXPECT_GT(statusWing[2], statusWing[0] + 40) << "status wing";
    EXPECT_LT(std::abs(statusWing[1] - statusWing[2]), 30) << "status wing";
    const int stars = play.ride.stars;
    EXPECT_EQ(play.resultsMedals, (std::array<bool, 3>{stars == 1, stars == 2, stars == 3}));
    const std::array<int, 3> medal = Mean(play.results, 255, 170, 20, 20);
    switch (stars) {
        case 3:
            EXPECT_GT(medal[0], 200) << "gold medal";
            EXPECT_GT(medal[1], 170) << "gold medal";
            EXPECT_LT(medal[2], 80) << "gold medal";
            break;
        case 2:
            EXPECT_GT(medal[2], 170) << "silver medal";
            EXPECT_LT(std::abs(medal[0] - medal[2]), 30) << "silver medal";
            break;
        default:
            EXPECT_GT(medal[0], 160) << "bronze medal";
            EXPECT_GT(medal[0], medal[1] + 50) << "bronze medal";
            EXPECT_GT(medal[1], medal[2] + 30) << "bronze medal";
            break;
    }
}

// The player chooses Campaign on the main page with the pointer, skips the
// opening with Enter, and the autopilot rides level 1: it collects gems,
// links the level's section and then the station, and the results come up
// with at least the first star.
TEST(EndToEnd, CampaignFromTheMainMenuRidesLevelOneToResultsWithAStar) {
    const application_test::ScopedTestHome home;
    const tbPlaythrough play = PlayFromTheMainMenu(tbTour::kToResults);
    EXPECT_EQ(play.result, 0);
    EXPECT_EQ(play.gameArguments, (std::vector<std::wstring>{L"Level1", L"Campaign"}));
    std::string crashes;
    for (const std::string& crash : play.ride.crashLog) {
        crashes += "\n" + crash;
    }
    ASSERT_TRUE(play.ride.completed) << play.ride.failure << crashes;
    EXPECT_EQ(play.levelAtResults, 1);
    EXPECT_GE(play.ride.stars, 1);
    EXPECT_GE(play.ride.tokensCollected, 1);
    // The level's one section and the station.
    EXPECT_EQ(play.ride.tracksLinked, 2);
    ExpectResultsShown(play);
}

}  // namespace
