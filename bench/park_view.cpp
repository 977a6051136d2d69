#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/ICameraManager.h"
#include "engine/core/Root/Tamber.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "game/core/Game.h"
#include "main/application/Application.h"
#include "main/application/tests/GameStartSupport.h"
#include "main/application/tests/ParkViewSupport.h"
#include "platform/framework/Switches.h"
#include "platform/math/Types.h"
#include "platform/os/Clock.h"

namespace {

namespace pm = platform::math;
using Clock = std::chrono::steady_clock;

constexpr double kFrameSeconds = 1.0 / 30.0;
// Frames left to the level set-up and the first frames of the park, then
// the frames measured with the park and again with its instances hidden.
constexpr int kSettleFrames = 40;
constexpr int kMeasuredFrames = 60;

// The busiest view of the park: high over the lake's shore west of the
// station, looking east over the station, its scenery and the trees.
const pm::Vec3 kEye{-260.0f, 230.0f, 40.0f};
const pm::Vec3 kEyeRotation{1.5707964f, 0.35f, 0.0f};

// The median of `seconds`, in frames of 1/30 s.
double MedianFrames(std::vector<double> seconds) {
    std::nth_element(seconds.begin(), seconds.begin() + static_cast<std::ptrdiff_t>(seconds.size() / 2),
                     seconds.end());
    return seconds[seconds.size() / 2] / kFrameSeconds;
}

// Every placed copy the park shows but the ground: the static meshes (the
// scenery, the props and the sky), the billboards the park places, the
// trees, the track, the train and its supports.
void HideEveryPlacedInstance(const Tamber::tbGame& game) {
    application_test::HideTrackTrainAndVegetation(game);
    application_test::HideSupports(game);
    const Tamber::tbIMeshManager* meshes = Tamber::tbIMeshManager::GetInstance();
    for (int i = 0; i < meshes->GetStaticMeshCount(); ++i) {
        application_test::HideInstances(meshes->GetStaticMesh(i));
    }
    for (const wchar_t* billboard : {L"TSLaunchLF", L"TSLF1", L"TSLF2", L"LampLF"}) {
        application_test::HideInstances(meshes->FindBillboard(billboard));
    }
}

struct FrameTimes {
    std::vector<double> park;
    std::vector<double> ground;
};

// Level1 in Campaign at 1280 x 720, the eye held at kEye: the wall-clock
// time of each frame from one input update to the next. The clock the
// limiter reads runs a frame a read, so it never waits: a frame takes what
// its work takes.
FrameTimes RunParkView() {
    auto times = std::make_shared<FrameTimes>();
    auto frame = std::make_shared<int>(0);
    auto last = std::make_shared<Clock::time_point>();
    std::int64_t counter = 0;
    platform::os::SetPerformanceCounterSource([&counter] { return counter += 1'000'000'000 / 30; });
    const char* arguments[] = {
        "whirlcrest", "-quitafterframe", "200", "-windowed",          "-width",
        "1280",       "-height",         "720", "-constantframetime", "-noerrormsgboxes"};
    platform::framework::SetCommandLine(static_cast<int>(std::size(arguments)), arguments);
    {
        Tamber::tbApplication application(
            application_test::JoinsStartingTheGame(L"Level1", L"Campaign", [times, frame, last] {
                const Clock::time_point now = Clock::now();
                const auto* game = dynamic_cast<const Tamber::tbGame*>(
                    Tamber::Tamber::GetInstance()->FindProcess(L"Game Instance"));
                if (game == nullptr) {
                    *last = now;
                    return;
                }
                const int at = (*frame)++;
                const double seconds = std::chrono::duration<double>(now - *last).count();
                *last = now;
                Tamber::tbICamera* eye = game->m_FreeCamera;
                Tamber::tbICameraManager::GetInstance()->SetActiveCamera(eye);
                eye->SetPosition(kEye);
                eye->SetRotation(kEyeRotation);
                if (at > kSettleFrames && at <= kSettleFrames + kMeasuredFrames) {
                    times->park.push_back(seconds);
                } else if (at == kSettleFrames + kMeasuredFrames + 1) {
                    HideEveryPlacedInstance(*game);
                } else if (at > kSettleFrames + kMeasuredFrames + 2 &&
                           at <= kSettleFrames + 2 * kMeasuredFrames + 2) {
                    times->ground.push_back(seconds);
                }
            }));
        application.Run();
    }
    platform::framework::SetCommandLine(0, nullptr);
    platform::os::SetPerformanceCounterSource({});
    return *times;
}

// The park's busiest view against the same view with every placed instance
// hidden (the terrain and the water kept), in one run: the median frames of
// each in frames of 1/30 s, and their ratio.
void BM_ParkBusiestView(benchmark::State& state) {
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "whirlcrest-bench-park-view";
    std::filesystem::remove_all(home);
    setenv("WHIRLCREST_HOME", home.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    FrameTimes times;
    for (auto _ : state) {
        times = RunParkView();
        if (times.park.empty() || times.ground.empty()) {
            state.SkipWithError("the game did not run the frames measured");
            return;
        }
        state.SetIterationTime(MedianFrames(times.park) * kFrameSeconds);
    }
    const double park = MedianFrames(times.park);
    const double ground = MedianFrames(times.ground);
    state.counters["park_frames"] = park;
    state.counters["ground_frames"] = ground;
    state.counters["ratio"] = park / ground;
}
BENCHMARK(BM_ParkBusiestView)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
