#pragma once

#include <cstdint>
#include <span>

namespace Tamber {

// The goal count of level `level` in `mode` (Campaign, Racing or FreeRide),
// `countedPerGroup` holding the number of counted objectives of each
// objective group in group order. Campaign and Racing count the level's
// group, the level clamped to the groups there are; Racing's last level
// (11) counts from its group to the end. No groups count 0. FreeRide's goal
// is the level number itself.
std::int32_t LevelGoalCount(std::int32_t mode, std::int32_t level,
                            std::span<const std::int32_t> countedPerGroup);

}  // namespace Tamber
