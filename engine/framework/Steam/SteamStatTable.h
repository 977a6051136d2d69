#pragma once

#include <string_view>

namespace Tamber::Framework {

// The game's stats, in index order.
inline constexpr std::string_view kSteamStatTable[] = {
    "StuntsPulled",        "ObjectsBroken",         "TopSpeed",
    "TrackUsed",           "ZiruzursBuilt",         "AirTime",
    "GemsCollected",       "StuntCallouts",         "TotalCrashes",
    "TracksLinked",        "HighestScore",          "NumLoops",
    "Corkscrews",          "BarrelRolls",           "OutsideStunts",
    "SeaMonsterShattered", "16xMultiplierAchieved", "ZiruzursUploaded",
};

// The boards: one per level, named by the level's number from 1.
inline constexpr int kSteamLeaderboardCount = 30;
inline constexpr std::string_view kSteamLeaderboardNameFormat = "Level {} HighScore";

}  // namespace Tamber::Framework
