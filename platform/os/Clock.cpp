/*
 * Supplies time in nanosecond ticks, from the steady clock or from a source that a test installs.
 * The counter source decides for SleepFor too: once it is set, no thread really sleeps. Thread
 * processor time and the millisecond count keep reading the system clocks.
 */
#include "platform/os/Clock.h"

#include <time.h>

#include <chrono>
#include <thread>
#include <utility>

namespace platform::os {
namespace {

// Being local to the function, the source is built on first use, so it can be installed even
// during static initialization.
std::function<std::int64_t()>& CounterSource() {
    static std::function<std::int64_t()> source;
    return source;
}

std::function<void(std::int64_t)>& SleepSource() {
    static std::function<void(std::int64_t)> source;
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

void SleepFor(std::int64_t ticks) {
    if (ticks <= 0) {
        return;
    }
    if (CounterSource()) {
        if (SleepSource()) {
            SleepSource()(ticks);
        }
        return;
    }
    std::this_thread::sleep_for(std::chrono::nanoseconds(ticks));
}

void SetSleepSource(std::function<void(std::int64_t)> source) {
    SleepSource() = std::move(source);
}

std::int64_t ThreadCpuTime() {
    timespec used{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return static_cast<std::int64_t>(used.tv_sec) * 1'000'000'000 + used.tv_nsec;
}

// The count wraps after 2^32 ms, about 49.7 days; an unsigned difference of two readings stays
// right across one wrap.
std::uint32_t MillisecondsNow() {
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

}  // namespace platform::os
