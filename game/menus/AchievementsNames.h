#pragma once

#include <array>
#include <string_view>

#include "game/menus/MenuPages.h"

namespace Tamber {

// The tiles of one page, and the levels whose medals and rows the pages show.
inline constexpr int kTilesPerPage = 10;
inline constexpr int kMedalLevels = 30;
// Tiles are looked for up to this level number.
inline constexpr int kLastTileNumber = 79;

// The level tiles: these followed by the level number in decimal.
inline constexpr std::wstring_view kTilePrefix = L"Achievement ";
inline constexpr std::wstring_view kRacingTilePrefix = L"RacingAchievement ";

// The leaderboard texts: the title, and a name and a score per level.
inline constexpr std::wstring_view kLeaderboardTitle = L"Leaderboard Title";
inline constexpr std::wstring_view kLeaderboardNamePrefix = L"Leaderboard Name ";
inline constexpr std::wstring_view kLeaderboardScorePrefix = L"Leaderboard Score ";
inline constexpr std::wstring_view kGlobalTitle = L"Global";
inline constexpr std::wstring_view kFriendsTitle = L"Friends";
// What an empty row shows.
inline constexpr std::wstring_view kBlankRow = L" ";
// A row's name text holds at most this many bytes before it is widened.
inline constexpr std::size_t kLeaderboardNameBytes = 14;

// A level's medals: "Achievement <n> " followed by these; the results
// page's own medals: "Results " followed by them. Bronze, silver, gold: the
// first, second and third star.
inline constexpr std::array<std::wstring_view, 3> kMedalSuffixes{
    {L"Bronze Plane", L"Silver Plane", L"Gold Plane"}};
inline constexpr std::wstring_view kResultsMedalPrefix = L"Results ";

}  // namespace Tamber
