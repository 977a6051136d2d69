#pragma once

#include <functional>
#include <string_view>

namespace platform::os {

// Debug output: one line to stderr.
void DebugOutput(std::string_view line);

// Logs `message` the first time `key` is seen and never again, so a missing
// asset asked for every frame costs one line.
void LogWarningOnce(std::string_view key, std::string_view message);

// Receives each warning LogWarningOnce logs, instead of stderr.
using WarningSink = std::function<void(std::string_view message)>;

// For tests: installs `sink` (an empty one restores stderr) and returns the previous one.
WarningSink SetWarningSink(WarningSink sink);

// Forgets which keys were logged (tests start from a clean slate).
void ResetWarningsForTests();

// How many warnings have been logged since the last reset.
int WarningCount();

}  // namespace platform::os
