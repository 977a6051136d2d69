#pragma once

#include <cstdint>
#include <vector>

namespace Tamber {

// The objective groups a reset places, in visiting order, for `mode`, the
// level index `level` and `groups` groups: in the riding modes group 0 and
// the level's group (only group 11 in Racing at level 11); in the editor
// group 0 and the groups from the level on.
std::vector<int> GroupsToPlace(std::int32_t mode, std::int32_t level, int groups);

}  // namespace Tamber
