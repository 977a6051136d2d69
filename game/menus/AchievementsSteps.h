#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/framework/Steam/SteamTables.h"
#include "game/core/Game.h"

namespace Tamber {

// Where the leaderboard rows come from: the boards (level n at position
// n - 1; null: none) and the display name of a player by user id (unset:
// no names).
struct tbLeaderboardSource {
    const std::vector<Framework::tbSteamLeaderboard>* boards = nullptr;
    std::function<std::string(std::uint64_t userId)> personaName;
};

// The framework manager's boards and the store's display names; neither
// without a framework manager or a store connection.
tbLeaderboardSource StoreLeaderboardSource();

// A row's name text: "(rank) name" with the name taken as it is (never read
// as a format), cut to kLeaderboardNameBytes - 1 bytes without splitting a
// UTF-8 character, then widened.
std::wstring FormatLeaderboardName(std::int32_t rank, std::string_view personaName);

// The steps of the pause and results menus' handlers that the achievements
// pages need, each once per frame while a menu is open; each returns 1. A
// text or medal plane the game menu lacks is passed over, with one warning
// the first time.
//
// The leaderboard: `switchView` flips `view` between 0 (global) and 1
// (friends); the title says which; each achievements page's ten rows show
// the highlighted level's board, blank for a locked level, an empty entry
// or no highlighted tile. Not while the Workshop page is current.
int ShowLeaderboardRows(const tbGame& game, int& view, bool switchView, const tbLeaderboardSource& source);
// The level of the tile highlighted on the current achievements page; kept
// on any other page and while no tile is highlighted.
int TrackHighlightedLevel(const tbGame& game, int& highlightedLevel);
// Each of the thirty levels' bronze, silver and gold planes shows when its
// best score reaches that star's score (a star score of 0 or less gives no medal).
int ShowLevelMedals(const tbGame& game);
// The results page's planes: the one best medal the run's score reaches on
// the current level, or none.
int ShowResultsMedal(const tbGame& game);

}  // namespace Tamber
