// The ride HUD on Level 1's park in the campaign, in one run of the whole
// program on its own device (offscreen GL where there is no display):
// - HudUpdate: the HUD's per-frame update (track statistics, the run clock,
//   the multiplier and its bar, energy, the out-of-energy warning, stars and
//   rank, then the frame's stunt detection), on a scoring frame of the ride
//   flying off the end of its track;
// - HudFrame: that update with the HUD page's tick and draw and the GUI's
//   pass after the scene;
// - HudObjectsAlone: the same numbers and pictures drawn through the GUI
//   objects alone (each instance's render event and the same pass).
// The frames are a fixed 1/30 s, and the values the extra updates move are
// put back after each frame's, so the ride goes on as played. The update is
// the mean of 4000 back-to-back calls; each draw is the
// median of 200, the two draws taking turns at going first. Counters:
// "share" of one 33 ms frame of the fixed rate; on HudFrame, "ratio" = HUD
// frame / objects alone of the same run (aim: at most 1.2); "pieces" the
// track pieces built and "flying" the measured frames with the train off
// its track's end.
// Needs the built data set; runs on the offscreen GL context unless
// SDL_VIDEODRIVER says otherwise.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Animation/AnimationInstance.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/Root/ITamberPlatform.h"
#include "engine/core/Root/Tamber.h"
#include "engine/gui/GUIManager/IGUIManager.h"
#include "engine/gui/Number/INumber.h"
#include "engine/gui/Page/IPage.h"
#include "engine/renderstate/RenderStateManager/IRenderStateManager.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "main/application/Application.h"
#include "main/application/tests/GameStartSupport.h"
#include "platform/framework/Switches.h"
#include "platform/gfx/Device.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrameMilliseconds = 1000.0 / 30.0;
// Frames of the level before the measured ones (the opening is stopped on
// the first; after the intro pages the train is off the opening track's
// end by frame 300), and how many are measured.
constexpr int kMeasureFrom = 300;
constexpr int kMeasuredFrames = 20;
// Per measured frame: HUD updates timed together, and runs of each draw.
constexpr int kUpdatesPerFrame = 200;
constexpr int kDrawsPerFrame = 10;
// Points a scoring frame adds: the multiplier's rise runs every update.
constexpr int kPointsPerFrame = 25;

// The campaign HUD's numbers on its page.
const std::vector<std::wstring> kHudNumbers{L"HUD Speed",       L"HUD Time Minutes", L"HUD Time Seconds",
                                            L"HUD Score",       L"HUD Multiplier",   L"HUD Par Minutes",
                                            L"HUD Par Seconds", L"HUD Rank"};

struct tbFigures {
    double updateNanoseconds = 0.0;
    double hudFrameMilliseconds = 0.0;
    double aloneMilliseconds = 0.0;
    int objects = 0;
    int pieces = 0;
    int flying = 0;
};

// The HUD page's instances that draw: its numbers, and its pictures while
// enabled (the stars once earned, the two bars).
std::vector<Tamber::tbInstance*> ShownHudObjects(const Tamber::tbGame& game) {
    std::vector<Tamber::tbInstance*> shown;
    Tamber::GUI::tbIGUIManager* gui = Tamber::GUI::tbIGUIManager::GetInstance();
    for (const std::wstring& name : kHudNumbers) {
        if (Tamber::GUI::tbINumber* number = gui->GetNumber(name)) {
            if (Tamber::tbInstance* instance = number->FindInstance(name + L" Instance")) {
                shown.push_back(instance);
            }
        }
    }
    for (Tamber::tbInstance* picture : {game.m_BronzeStar, game.m_SilverStar, game.m_GoldStar,
                                        game.m_ScoreBar, game.m_EnergyBar, game.m_OutOfEnergy}) {
        if (picture != nullptr && picture->GetEnabled() != 0) {
            shown.push_back(picture);
        }
    }
    return shown;
}

// Milliseconds of `draw` with the render states set and the GUI's pass
// after the scene, waited for through a pixel read.
template <class Draw>
double TimedDraw(platform::gfx::Device& device, Draw&& draw) {
    std::vector<platform::gfx::Color32> pixel;
    // Whatever the frame has drawn so far is waited for first.
    device.ReadPixels(device.BackBuffer(), platform::gfx::Rect{0, 0, 1, 1}, pixel);
    const Clock::time_point start = Clock::now();
    Tamber::RenderState::tbIRenderStateManager::GetInstance()->Render(0);
    draw();
    Tamber::GUI::tbIGUIManager::GetInstance()->PostRender(0);
    device.ReadPixels(device.BackBuffer(), platform::gfx::Rect{0, 0, 1, 1}, pixel);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The draws' times wait on a device shared with the rest of the machine:
// the median keeps a stalled draw from swaying the figure.
double Median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// One run of the program; the figures stay 0 when the level never came to
// the measured frames.
tbFigures MeasureOnce() {
    struct Seen {
        int frames = 0;
        int updates = 0;
        double updateNanoseconds = 0.0;
        std::vector<double> hudMilliseconds;
        std::vector<double> aloneMilliseconds;
        int objects = 0;
        int pieces = 0;
        int flying = 0;
    };
    // The run's profile and stats go to a scratch home.
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "whirlcrest-bench-hud-frame";
    std::filesystem::remove_all(home);
    setenv("WHIRLCREST_HOME", home.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto seen = std::make_shared<Seen>();
    const std::string quit = std::to_string(kMeasureFrom + kMeasuredFrames + 5);
    const char* arguments[] = {
        "whirlcrest", "-quitafterframe",    quit.c_str(), "-windowed",       "-width", "1280", "-height",
        "1024",       "-constantframetime", "0.0333333",  "-noerrormsgboxes"};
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
                if (frame < kMeasureFrom || frame >= kMeasureFrom + kMeasuredFrames ||
                    game->m_RidePage == nullptr) {
                    return;
                }
                seen->flying += game->m_TrainFlying ? 1 : 0;
                seen->pieces = static_cast<int>(game->m_TrackPieceList.size());
                const Tamber::tbGame::tbReport report = Tamber::g_Report;
                const float rideTime = game->m_RideTime;
                const Clock::time_point start = Clock::now();
                for (int update = 0; update < kUpdatesPerFrame; ++update) {
                    Tamber::g_Report.Score += kPointsPerFrame;
                    game->UpdateTutorialPrompts();
                }
                seen->updateNanoseconds +=
                    std::chrono::duration<double, std::nano>(Clock::now() - start).count();
                seen->updates += kUpdatesPerFrame;

                platform::gfx::Device& device = *Tamber::ITamberPlatform::GetInstance()->GetDevice();
                // The two draws take turns at going first.
                for (int run = 0; run < kDrawsPerFrame; ++run) {
                    const auto hud = [&] {
                        seen->hudMilliseconds.push_back(TimedDraw(device, [game] {
                            game->UpdateTutorialPrompts();
                            game->m_RidePage->Update(0);
                            game->m_RidePage->Render(0);
                        }));
                    };
                    const std::vector<Tamber::tbInstance*> shown = ShownHudObjects(*game);
                    const auto alone = [&] {
                        seen->aloneMilliseconds.push_back(TimedDraw(device, [&shown] {
                            for (Tamber::tbInstance* instance : shown) {
                                instance->Fire(Tamber::Events::kRender);
                            }
                        }));
                    };
                    if (run % 2 == 0) {
                        hud();
                        alone();
                    } else {
                        alone();
                        hud();
                    }
                    seen->objects = static_cast<int>(shown.size());
                }
                Tamber::g_Report = report;
                game->m_RideTime = rideTime;
            }));
        application.Run();
    }
    platform::framework::SetCommandLine(0, nullptr);
    tbFigures figures;
    if (seen->updates > 0 && !seen->hudMilliseconds.empty()) {
        figures.updateNanoseconds = seen->updateNanoseconds / seen->updates;
        figures.hudFrameMilliseconds = Median(seen->hudMilliseconds);
        figures.aloneMilliseconds = Median(seen->aloneMilliseconds);
        figures.objects = seen->objects;
        figures.pieces = seen->pieces;
        figures.flying = seen->flying;
    }
    return figures;
}

// The three benchmarks report one run's figures.
const tbFigures& Figures() {
    static const tbFigures figures = MeasureOnce();
    return figures;
}

bool Measured(benchmark::State& state) {
    if (Figures().updateNanoseconds <= 0.0) {
        state.SkipWithError("the level never reached its measured frames: is the data set built?");
        return false;
    }
    return true;
}

void HudUpdate(benchmark::State& state) {
    if (!Measured(state)) {
        return;
    }
    for (auto _ : state) {
        state.SetIterationTime(Figures().updateNanoseconds / 1e9);
    }
    state.counters["share"] = Figures().updateNanoseconds / 1e6 / kFrameMilliseconds;
    state.counters["pieces"] = Figures().pieces;
    state.counters["flying"] = Figures().flying;
}

void HudFrame(benchmark::State& state) {
    if (!Measured(state)) {
        return;
    }
    for (auto _ : state) {
        state.SetIterationTime(Figures().hudFrameMilliseconds / 1000.0);
    }
    state.counters["share"] = Figures().hudFrameMilliseconds / kFrameMilliseconds;
    state.counters["ratio"] = Figures().hudFrameMilliseconds / Figures().aloneMilliseconds;
    state.counters["objects"] = Figures().objects;
}

void HudObjectsAlone(benchmark::State& state) {
    if (!Measured(state)) {
        return;
    }
    for (auto _ : state) {
        state.SetIterationTime(Figures().aloneMilliseconds / 1000.0);
    }
    state.counters["share"] = Figures().aloneMilliseconds / kFrameMilliseconds;
    state.counters["objects"] = Figures().objects;
}

}  // namespace

BENCHMARK(HudUpdate)->Iterations(1)->UseManualTime()->Unit(benchmark::kNanosecond);
BENCHMARK(HudFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(HudObjectsAlone)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
