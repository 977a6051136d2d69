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

// Milliseconds since an arbitrary start, as the system's coarse timer reports.
std::uint32_t MillisecondsNow();

}  // namespace platform::os
