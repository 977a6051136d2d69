/*
 * Builds the start-up rows of the achievement, stat and leaderboard tables from constant data,
 * each call returning a fresh vector in table order. Board names pass through the byte limiter at
 * the end, which counts a terminator in its capacity.
 */
#include "engine/framework/Steam/SteamTables.h"

#include <fmt/format.h>

#include "engine/framework/Steam/SteamAchievementTable.h"
#include "engine/framework/Steam/SteamStatTable.h"

namespace Tamber::Framework {

std::vector<tbSteamAchievement> MakeSteamAchievements() {
    std::vector<tbSteamAchievement> table;
    for (const tbSteamAchievementDefinition& definition : kSteamAchievementTable) {
        tbSteamAchievement achievement;
        achievement.index = definition.index;
        achievement.apiName = definition.apiName;
        achievement.displayName = std::string(definition.displayName);
        table.push_back(std::move(achievement));
    }
    return table;
}

std::vector<tbSteamStat> MakeSteamStats() {
    std::vector<tbSteamStat> table;
    for (std::string_view name : kSteamStatTable) {
        table.push_back({std::string(name), 0.0f});
    }
    return table;
}

std::vector<tbSteamLeaderboard> MakeSteamLeaderboards() {
    std::vector<tbSteamLeaderboard> table(kSteamLeaderboardCount);
    for (int i = 0; i < kSteamLeaderboardCount; ++i) {
        table[i].name = BoundedText(fmt::format(fmt::runtime(kSteamLeaderboardNameFormat), i + 1), 128);
    }
    return table;
}

std::string BoundedText(std::string_view text, std::size_t capacity) {
    if (capacity == 0) {
        return {};
    }
    if (text.size() < capacity) {
        return std::string(text);
    }
    // text[size] is the first byte cut off, in range because the text holds at least capacity
    // bytes. With capacity 4 and "abéc", index 3 is the second byte of é, so size drops to 2 and
    // "ab" is kept.
    std::size_t size = capacity - 1;
    // Back off continuation bytes so the last character stays whole.
    while (size > 0 && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80) {
        --size;
    }
    return std::string(text.substr(0, size));
}

}  // namespace Tamber::Framework
