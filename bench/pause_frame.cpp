// One paused frame of the Campaign: the pause menu's after-render handler
// ticking and drawing the pause page, the three achievements pages and the
// Options page, with the first achievements page current, on the program's
// own device (offscreen GL where there is no display). The counter "share"
// is the handler's time as a share of one 33 ms frame of the fixed rate.
// Needs the built data set.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/Animation/AnimationInstance.h"
#include "engine/core/Root/ITamberPlatform.h"
#include "engine/core/Root/Tamber.h"
#include "engine/gui/Menu/IMenu.h"
#include "game/core/Game.h"
#include "main/application/Application.h"
#include "main/application/tests/GameStartSupport.h"
#include "platform/framework/Switches.h"
#include "platform/gfx/Device.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrameMilliseconds = 1000.0 / 30.0;
// Frames of the level before the pause menu opens, before the achievements
// page shows, and before the measured frames start.
constexpr int kOpenAt = 3;
constexpr int kShowAt = 5;
constexpr int kMeasureFrom = 8;
constexpr int kMeasuredFrames = 20;
constexpr int kRunsPerFrame = 5;

// The mean milliseconds of the handler over the measured frames, 0 when the
// level never came to them.
double PausedFrameMilliseconds() {
    struct Seen {
        int frames = 0;
        int runs = 0;
        double milliseconds = 0.0;
    };
    auto seen = std::make_shared<Seen>();
    const std::string quit = std::to_string(kMeasureFrom + kMeasuredFrames + 5);
    const char* arguments[] = {"whirlcrest", "-quitafterframe", quit.c_str(), "-windowed",       "-width",
                               "640",        "-height",         "480",        "-noerrormsgboxes"};
    platform::framework::SetCommandLine(static_cast<int>(std::size(arguments)), arguments);
    {
        Tamber::tbApplication application(
            application_test::JoinsStartingTheGame(L"Level1", L"Campaign", [seen] {
                auto* game = dynamic_cast<Tamber::tbGame*>(
                    Tamber::Tamber::GetInstance()->FindProcess(L"Game Instance"));
                if (game == nullptr) {
                    return;
                }
                const int frame = ++seen->frames;
                if (frame == 1 && game->m_OpeningAnimation != nullptr) {
                    game->m_OpeningAnimation->Stop();
                }
                if (frame == kOpenAt) {
                    game->OpenPauseMenu();
                }
                if (frame == kShowAt) {
                    game->m_GameMenu->SetPage(
                        game->m_GameMenu->GetPage(L"GameMenu/Achievements/Achievements.xml"), 0.0f);
                }
                if (frame < kMeasureFrom || frame >= kMeasureFrom + kMeasuredFrames) {
                    return;
                }
                platform::gfx::Device* device = Tamber::ITamberPlatform::GetInstance()->GetDevice();
                std::vector<platform::gfx::Color32> pixel;
                for (int run = 0; run < kRunsPerFrame; ++run) {
                    const Clock::time_point start = Clock::now();
                    game->RenderPauseMenu(0);
                    // Waits for the handler's draws.
                    device->ReadPixels(device->BackBuffer(), platform::gfx::Rect{0, 0, 1, 1}, pixel);
                    seen->milliseconds +=
                        std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                    ++seen->runs;
                }
            }));
        application.Run();
    }
    platform::framework::SetCommandLine(0, nullptr);
    return seen->runs > 0 ? seen->milliseconds / seen->runs : 0.0;
}

void PausedCampaignFrame(benchmark::State& state) {
    for (auto _ : state) {
        const double milliseconds = PausedFrameMilliseconds();
        if (milliseconds <= 0.0) {
            state.SkipWithError("the level never reached its paused frames: is the data set built?");
            return;
        }
        state.SetIterationTime(milliseconds / 1000.0);
        state.counters["share"] = milliseconds / kFrameMilliseconds;
    }
}

}  // namespace

BENCHMARK(PausedCampaignFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
