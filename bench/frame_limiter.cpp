#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/core/Root/TamberPlatform.h"
#include "platform/os/Clock.h"

namespace {

// An idle frame at 30 frames a second: nothing but the frame limiter, on the
// real clock. The main thread's processor time per frame, as a share of the
// frame, is what it takes from the renderer's threads (the goal: under a
// tenth).
void BM_IdleFrameAt30Fps(benchmark::State& state) {
    Tamber::Tamber* root = Tamber::TamberInitDirectX(nullptr, nullptr, 640, 480, 0);
    root->SetFrameRate(30);
    root->LimitFrameRate(0);
    const std::int64_t cpuStart = platform::os::ThreadCpuTime();
    const std::int64_t wallStart = platform::os::PerformanceCounter();
    for (auto _ : state) {
        root->LimitFrameRate(0);
    }
    const double cpu = static_cast<double>(platform::os::ThreadCpuTime() - cpuStart);
    const double wall = static_cast<double>(platform::os::PerformanceCounter() - wallStart);
    const double frames = static_cast<double>(state.iterations());
    const double ticksPerMillisecond = static_cast<double>(platform::os::PerformanceFrequency()) / 1000.0;
    state.counters["cpu_ms_per_frame"] = cpu / frames / ticksPerMillisecond;
    state.counters["frame_ms"] = wall / frames / ticksPerMillisecond;
    state.counters["cpu_share"] = cpu / wall;
    Tamber::Tamber::GetInstance()->Shutdown();
}
BENCHMARK(BM_IdleFrameAt30Fps)->Iterations(90)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
