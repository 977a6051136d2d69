#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Root/Tamber.h"
#include "game/core/Game.h"
#include "game/level/LevelSetUp.h"
#include "main/application/Application.h"
#include "main/application/tests/GameStartSupport.h"
#include "platform/framework/Switches.h"

namespace {

using Clock = std::chrono::steady_clock;

// One frame of the game's fixed rate.
constexpr double kFrameSeconds = 1.0 / 30.0;

// What one run measured: seconds from the menu's "Game" request to the
// first frame with the ride running, and the seconds of each project from
// its creation to its world built.
struct LoadTimes {
    double total = 0.0;
    std::map<std::wstring, double> projects;
};

LoadTimes RunLevel1Campaign() {
    struct Seen {
        Clock::time_point requested;
        Clock::time_point riding;
        bool posted = false;
        bool rode = false;
        std::vector<std::pair<std::wstring, Clock::time_point>> operations;
    };
    auto seen = std::make_shared<Seen>();
    Tamber::SetLevelSetUpObserver([seen](std::wstring_view operation) {
        seen->operations.emplace_back(std::wstring(operation), Clock::now());
    });
    const char* arguments[] = {"whirlcrest", "-quitafterframe", "60",  "-windowed",       "-width",
                               "640",        "-height",         "480", "-noerrormsgboxes"};
    platform::framework::SetCommandLine(static_cast<int>(std::size(arguments)), arguments);
    {
        Tamber::tbApplication application(
            application_test::JoinsStartingTheGame(L"Level1", L"Campaign", [seen] {
                if (!seen->posted) {
                    seen->posted = true;
                    seen->requested = Clock::now();
                    return;
                }
                const auto* game = dynamic_cast<const Tamber::tbGame*>(
                    Tamber::Tamber::GetInstance()->FindProcess(L"Game Instance"));
                if (!seen->rode && game != nullptr && game->m_RideActive) {
                    seen->rode = true;
                    seen->riding = Clock::now();
                }
            }));
        application.Run();
    }
    platform::framework::SetCommandLine(0, nullptr);
    Tamber::SetLevelSetUpObserver({});
    LoadTimes times;
    times.total = std::chrono::duration<double>(seen->riding - seen->requested).count();
    std::map<std::wstring, Clock::time_point> started;
    for (const auto& [operation, at] : seen->operations) {
        if (operation.starts_with(L"project ")) {
            started[operation.substr(8)] = at;
        } else if (operation.starts_with(L"built ")) {
            const std::wstring name = operation.substr(6);
            times.projects[name] = std::chrono::duration<double>(at - started[name]).count();
        }
    }
    return times;
}

// Level1 in Campaign, the whole program on the offscreen GL context: from the
// main menu's request to the first frame whose game has its ride running, in
// frames of 1/30 s ("frames"), with each project's share of them.
void BM_Level1CampaignLoad(benchmark::State& state) {
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / "whirlcrest-bench-level-setup";
    std::filesystem::remove_all(home);
    setenv("WHIRLCREST_HOME", home.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    double total = 0.0;
    std::map<std::wstring, double> projects;
    for (auto _ : state) {
        const LoadTimes times = RunLevel1Campaign();
        state.SetIterationTime(times.total);
        total += times.total;
        for (const auto& [name, seconds] : times.projects) {
            projects[name] += seconds;
        }
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["frames"] = total / runs / kFrameSeconds;
    for (const auto& [name, seconds] : projects) {
        std::string key(name.begin(), name.end());
        for (char& c : key) {
            c = c == ' ' ? '_' : c;
        }
        state.counters[key + "_frames"] = seconds / runs / kFrameSeconds;
    }
}
BENCHMARK(BM_Level1CampaignLoad)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
