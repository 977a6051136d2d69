#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/Types.h"

namespace Tamber::Framework {

// One achievement of the game's table. The display name and description are
// replaced by the service's texts when the stats arrive.
struct tbSteamAchievement {
    int index = 0;
    std::string_view apiName;  // points into the static achievement table
    std::string displayName;   // at most 127 bytes
    std::string description;   // at most 255 bytes
    bool achieved = false;
    int icon = 0;
};

// One stat of the game's table; every stat is sent to the service as a float.
struct tbSteamStat {
    std::string name;  // at most 127 bytes
    float value = 0.0f;
};

// One board of the game's table: level n at position n - 1.
struct tbSteamLeaderboard {
    std::string name;                         // at most 127 bytes
    platform::store::BoardHandle handle = 0;  // 0 until found
    std::array<platform::store::LeaderboardEntry, 10> global{};
    std::array<platform::store::LeaderboardEntry, 10> friends{};
    bool downloaded = false;
};

// The three tables as the application fills them at start-up: 15
// achievements, 18 stats and 30 boards "Level 1 HighScore" to "Level 30 HighScore".
std::vector<tbSteamAchievement> MakeSteamAchievements();
std::vector<tbSteamStat> MakeSteamStats();
std::vector<tbSteamLeaderboard> MakeSteamLeaderboards();

// `text` cut to at most `capacity - 1` bytes without splitting a UTF-8
// character, as formatting into a buffer of `capacity` characters keeps it.
std::string BoundedText(std::string_view text, std::size_t capacity);

}  // namespace Tamber::Framework
