#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Animation/AnimationInstance.h"
#include "engine/core/Helpers/Random.h"
#include "engine/core/Root/Tamber.h"
#include "engine/framework/FrameworkManager/FrameworkNeighbours.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/objectives/ObjectiveModel.h"
#include "game/profile/ProfilePath.h"
#include "game/profile/file/ProfileFile.h"
#include "main/application/Application.h"
#include "main/application/tests/GameStartSupport.h"
#include "platform/framework/Switches.h"
#include "platform/os/Clock.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrameSeconds = 1.0 / 30.0;
// The busiest level: all six rides and the longest token paths.
constexpr int kLevel = 30;
// Frames of the ride left to settle after the opening, then the frames measured.
constexpr int kSettleFrames = 10;
constexpr int kMeasuredFrames = 150;
constexpr std::uint32_t kSeed = 45;

// One frame's work, in seconds, from one input update to the next: the
// managers' updates from the input manager's to the render's start; the
// HDR chain; the GUI (its render in the scene and the menu pages drawn after
// the chain); and the scene, everything else (the root's render, the
// present and the game's own update before the input manager's). The
// limiter never waits: its clock runs a frame a read.
struct FrameParts {
    double total = 0.0;
    double update = 0.0;
    double scene = 0.0;
    double hdr = 0.0;
    double gui = 0.0;
};

struct Timeline {
    Clock::time_point frameStart;
    Clock::time_point renderStart;
    double hdr = 0.0;
    double gui = 0.0;
    bool measuring = false;
    std::vector<FrameParts> frames;
};

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// Wraps `hook` so that its time adds to `sum` while the run measures.
std::function<int()> Timed(std::function<int()> hook, const std::shared_ptr<Timeline>& timeline,
                           double Timeline::*sum) {
    if (!hook) {
        return hook;
    }
    return [hook = std::move(hook), timeline, sum] {
        const Clock::time_point start = Clock::now();
        const int result = hook();
        (*timeline).*sum += Seconds(start, Clock::now());
        return result;
    };
}

// A profile that stands on kLevel with every level before it open.
void WriteProfile() {
    Tamber::tbProfileRecord record;
    record.levelIndex = kLevel;
    record.unlockedLevels = kLevel;
    record.levels.resize(kLevel + 1);
    for (Tamber::tbProfileRecord::tbLevel& group : record.levels) {
        group.locked = 0;
    }
    const std::filesystem::path path = Tamber::ProfileFilePath(Tamber::kModeCampaign);
    std::filesystem::create_directories(path.parent_path());
    const std::vector<std::uint8_t> bytes = Tamber::EncodeProfile(record);
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Hides every instance of the objectives of the level's group: the park
// with nothing of the level's own to draw or test.
void HideObjectives(const Tamber::tbGame& game) {
    const std::size_t level = static_cast<std::size_t>(Tamber::g_LevelIndex);
    if (level >= game.m_ObjectiveGroupList.size()) {
        return;
    }
    for (const auto& objective : game.m_ObjectiveGroupList[level]->objectives) {
        objective->hidden = 1;
        objective->ApplyHidden();
    }
}

// Campaign on kLevel at 1280 x 720 with the default settings (shadows and
// HDR on): the opening flight is cut short, the run starts, and after
// kSettleFrames the next kMeasuredFrames frames of the ride are timed.
std::vector<FrameParts> RunRide(bool objectivesHidden) {
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "whirlcrest-bench-game-ride";
    std::filesystem::remove_all(home);
    setenv("WHIRLCREST_HOME", home.c_str(), 1);
    WriteProfile();
    auto timeline = std::make_shared<Timeline>();
    auto rideFrame = std::make_shared<int>(-1);
    std::int64_t counter = 0;
    platform::os::SetPerformanceCounterSource([&counter] { return counter += 1'000'000'000 / 30; });

    Tamber::tbApplicationJoins joins = application_test::JoinsStartingTheGame(
        L"Level1", L"Campaign", [timeline, rideFrame, objectivesHidden] {
            const Clock::time_point now = Clock::now();
            Timeline& line = *timeline;
            if (line.measuring) {
                FrameParts parts;
                parts.total = Seconds(line.frameStart, now);
                parts.update = Seconds(line.frameStart, line.renderStart);
                parts.hdr = line.hdr;
                parts.gui = line.gui;
                parts.scene = std::max(0.0, parts.total - parts.update - parts.hdr - parts.gui);
                line.frames.push_back(parts);
            }
            line.frameStart = now;
            line.hdr = 0.0;
            line.gui = 0.0;
            auto* game =
                dynamic_cast<Tamber::tbGame*>(Tamber::Tamber::GetInstance()->FindProcess(L"Game Instance"));
            if (game == nullptr) {
                return;
            }
            if (*rideFrame < 0) {
                if (game->m_OpeningAnimation != nullptr && game->m_OpeningAnimation->IsPlaying() != 0) {
                    game->m_OpeningAnimation->Stop();
                }
                if (!game->m_RideActive) {
                    return;
                }
                Tamber::SeedRand(kSeed);
                if (objectivesHidden) {
                    HideObjectives(*game);
                }
                *rideFrame = 0;
            }
            const int at = (*rideFrame)++;
            line.measuring = at >= kSettleFrames && at < kSettleFrames + kMeasuredFrames;
        });
    joins.neighbours.hdrBeginScene = [timeline, hook = joins.neighbours.hdrBeginScene] {
        timeline->renderStart = Clock::now();
        return hook ? hook() : 1;
    };
    joins.neighbours.hdrRender = Timed(joins.neighbours.hdrRender, timeline, &Timeline::hdr);
    joins.neighbours.guiPostRender = Timed(joins.neighbours.guiPostRender, timeline, &Timeline::gui);
    auto& gui = joins.managers[static_cast<std::size_t>(Tamber::tbManagerSlot::GUI)];
    gui.render = Timed(gui.render, timeline, &Timeline::gui);

    const std::string frames = std::to_string(400 + kSettleFrames + kMeasuredFrames);
    const char* arguments[] = {
        "whirlcrest", "-quitafterframe", frames.c_str(), "-windowed",          "-width",
        "1280",       "-height",         "720",          "-constantframetime", "-noerrormsgboxes"};
    platform::framework::SetCommandLine(static_cast<int>(std::size(arguments)), arguments);
    {
        Tamber::tbApplication application(std::move(joins));
        application.Run();
    }
    platform::framework::SetCommandLine(0, nullptr);
    platform::os::SetPerformanceCounterSource({});
    // Frames past the run's end (the program quit first) are not the ride's.
    return timeline->frames;
}

// The `fraction` quantile of one part of the frames, in frames of 1/30 s.
double Quantile(const std::vector<FrameParts>& frames, double FrameParts::*part, double fraction) {
    std::vector<double> values;
    values.reserve(frames.size());
    for (const FrameParts& frame : frames) {
        values.push_back(frame.*part);
    }
    const auto at =
        static_cast<std::ptrdiff_t>(std::lround(fraction * static_cast<double>(values.size() - 1)));
    std::nth_element(values.begin(), values.begin() + at, values.end());
    return values[static_cast<std::size_t>(at)] / kFrameSeconds;
}

// The ride on the busiest level against the same frames with the level's
// objectives hidden, in one run: the median and 95th percentile of the
// whole frame and the median of each part, as fractions of the 33.3 ms
// frame (the target is a 95th percentile of at most 1/3).
void BM_GameRideBusiestLevel(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::vector<FrameParts> ride;
    std::vector<FrameParts> park;
    for (auto _ : state) {
        ride = RunRide(false);
        park = RunRide(true);
        if (ride.size() < kMeasuredFrames / 2 || park.size() < kMeasuredFrames / 2) {
            state.SkipWithError("the game did not run the frames measured");
            return;
        }
        state.SetIterationTime(Quantile(ride, &FrameParts::total, 0.5) * kFrameSeconds);
    }
    state.counters["frames"] = static_cast<double>(ride.size());
    state.counters["median"] = Quantile(ride, &FrameParts::total, 0.5);
    state.counters["p95"] = Quantile(ride, &FrameParts::total, 0.95);
    state.counters["update"] = Quantile(ride, &FrameParts::update, 0.5);
    state.counters["scene"] = Quantile(ride, &FrameParts::scene, 0.5);
    state.counters["hdr"] = Quantile(ride, &FrameParts::hdr, 0.5);
    state.counters["gui"] = Quantile(ride, &FrameParts::gui, 0.5);
    state.counters["park_median"] = Quantile(park, &FrameParts::total, 0.5);
    state.counters["park_p95"] = Quantile(park, &FrameParts::total, 0.95);
}
BENCHMARK(BM_GameRideBusiestLevel)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
