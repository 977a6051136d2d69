#pragma once

#include <string_view>

namespace platform::os {

// Debug output: one line to stderr.
void DebugOutput(std::string_view line);

// Logs `message` the first time `key` is seen and never again, so a missing
// asset asked for every frame costs one line.
void LogWarningOnce(std::string_view key, std::string_view message);

// Forgets which keys were logged (tests start from a clean slate).
void ResetWarningsForTests();

// How many warnings have been logged since the last reset.
int WarningCount();

}  // namespace platform::os
