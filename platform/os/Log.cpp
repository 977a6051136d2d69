/*
 * Writes debug lines and warnings to stderr, with each warning key logged once until the reset.
 * The keys seen, the count and the optional sink share one state object.
 */
#include "platform/os/Log.h"

#include <cstdio>
#include <set>
#include <string>
#include <utility>

namespace platform::os {
namespace {

struct WarningState {
    // The transparent comparison lets find take a string_view without building a string.
    std::set<std::string, std::less<>> seen;
    int count = 0;
    WarningSink sink;
};

WarningState& Warnings() {
    static WarningState state;
    return state;
}

}  // namespace

void DebugOutput(std::string_view line) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void LogWarningOnce(std::string_view key, std::string_view message) {
    WarningState& state = Warnings();
    if (state.seen.find(key) != state.seen.end()) {
        return;
    }
    // Recorded before the sink runs, so a sink that logs the same key again doesn't recurse.
    state.seen.emplace(key);
    ++state.count;
    if (state.sink) {
        state.sink(message);
        return;
    }
    std::fprintf(stderr, "warning: %.*s\n", static_cast<int>(message.size()), message.data());
}

WarningSink SetWarningSink(WarningSink sink) {
    return std::exchange(Warnings().sink, std::move(sink));
}

// The installed sink stays in place.
void ResetWarningsForTests() {
    WarningState& state = Warnings();
    state.seen.clear();
    state.count = 0;
}

int WarningCount() {
    return Warnings().count;
}

}  // namespace platform::os
