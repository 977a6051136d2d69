#pragma once

#include <vector>

#include "game/track/TrackRecords/TrackRecords.h"
#include "platform/math/Types.h"

namespace Tamber {

// The world points of token formation `formation` laid at `placement`:
// local shapes turn with the placement's rotation about its position, world
// shapes and the fixed park paths (28 to 32) ignore it; any number the
// table does not know is one token at the position.
std::vector<platform::math::Vec3> TokenFormationPoints(int formation, const tbPlacement& placement);

// The positions of generic spawn pattern `pattern` (0 to 5) at `position`;
// none for the patterns that spawn nothing or spawn bodies (7, 8).
std::vector<platform::math::Vec3> GenericPatternPoints(int pattern, const platform::math::Vec3& position);

}  // namespace Tamber
