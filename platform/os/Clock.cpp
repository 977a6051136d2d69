#include "platform/os/Clock.h"

#include <chrono>
#include <utility>

namespace platform::os {
namespace {

std::function<std::int64_t()>& CounterSource() {
    static std::function<std::int64_t()> source;
    return source;
}

}  // namespace

std::int64_t PerformanceCounter() {
    if (CounterSource()) {
        return CounterSource()();
    }
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::int64_t PerformanceFrequency() {
    return 1'000'000'000;
}

void SetPerformanceCounterSource(std::function<std::int64_t()> source) {
    CounterSource() = std::move(source);
}

std::uint32_t MillisecondsNow() {
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

}  // namespace platform::os
