#pragma once

#include <cstdint>
#include <functional>

namespace platform::os {

// The performance counter: ticks since an arbitrary start, and ticks per second.
std::int64_t PerformanceCounter();
std::int64_t PerformanceFrequency();

// Tests drive time: while a source is installed, PerformanceCounter returns
// what it gives. Pass an empty function to go back to the real clock.
void SetPerformanceCounterSource(std::function<std::int64_t()> source);

// Suspends the calling thread for at least `ticks` performance-counter
// ticks (the system may wake it later); nothing for ticks <= 0. While a
// counter source is installed time is the test's: the ticks go to the
// sleep source, if one is installed, and the call returns at once.
void SleepFor(std::int64_t ticks);
// Tests see sleeps: while a counter source and this source are installed,
// SleepFor hands its ticks here. Pass an empty function to remove it.
void SetSleepSource(std::function<void(std::int64_t)> source);

// The processor time the calling thread has used, in performance-counter
// ticks, whatever source is installed.
std::int64_t ThreadCpuTime();

// Milliseconds since an arbitrary start, as the system's coarse timer reports.
std::uint32_t MillisecondsNow();

}  // namespace platform::os
