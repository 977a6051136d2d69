/*
 * Fixed list of the fifteen achievements, giving each an index, the name the store knows it by and
 * a first display name. It is built at compile time and shared by all files that include it.
 */
#pragma once

#include <string_view>

namespace Tamber::Framework {

// The views point at string literals, so they stay valid for the whole run. In the table, index
// equals the row's position: ACH_GOLDSTAR has index 4 and is the fifth row. Keep the two in step
// when adding rows.
struct tbSteamAchievementDefinition {
    int index;
    std::string_view apiName;
    std::string_view displayName;
};

// The game's achievements, in index order, with the display names they start with.
inline constexpr tbSteamAchievementDefinition kSteamAchievementTable[] = {
    {.index = 0, .apiName = "ACH_LOOP", .displayName = "Loop"},
    {.index = 1, .apiName = "ACH_BARRELROLL", .displayName = "Barrel Roll"},
    {.index = 2, .apiName = "ACH_BOTTLEOPENER", .displayName = "Bottle Opener"},
    {.index = 3, .apiName = "ACH_LOCKPICKMASTER", .displayName = "Lock Pick Master"},
    {.index = 4, .apiName = "ACH_GOLDSTAR", .displayName = "Gold Star"},
    {.index = 5, .apiName = "ACH_RINGMASTER", .displayName = "Ring Master"},
    {.index = 6, .apiName = "ACH_TREASUREHUNTER", .displayName = "Treasure Hunter"},
    {.index = 7, .apiName = "ACH_JOYRIDE", .displayName = "Joy Ride"},
    {.index = 8, .apiName = "ACH_COMPLETIONIST", .displayName = "Completionist"},
    {.index = 9, .apiName = "ACH_OUTSIDER", .displayName = "Outsider"},
    {.index = 10, .apiName = "ACH_DROPTHATSHIP", .displayName = "Drop that Ship!"},
    {.index = 11, .apiName = "ACH_HIGHSCORER", .displayName = "High Scorer!"},
    {.index = 12, .apiName = "ACH_LINKAGE", .displayName = "Linkage"},
    {.index = 13, .apiName = "ACH_ENGINEER", .displayName = "Engineer"},
    {.index = 14, .apiName = "ACH_PERFECTIONIST", .displayName = "Perfectionist"},
};

}  // namespace Tamber::Framework
