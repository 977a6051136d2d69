#include "platform/os/Log.h"

#include <cstdio>
#include <set>
#include <string>

namespace platform::os {
namespace {

struct WarningState {
    std::set<std::string, std::less<>> seen;
    int count = 0;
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
    state.seen.emplace(key);
    ++state.count;
    std::fprintf(stderr, "warning: %.*s\n", static_cast<int>(message.size()), message.data());
}

void ResetWarningsForTests() {
    Warnings() = WarningState{};
}

int WarningCount() {
    return Warnings().count;
}

}  // namespace platform::os
