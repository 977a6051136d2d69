#pragma once

#include <cstdint>
#include <string_view>

namespace Tamber {

// The game mode a menu names: "Campaign" 0, "Racing" 1, "FreeRide" 2, and
// anything else (case and blanks count) 3, the track editor.
std::int32_t GameModeOf(std::wstring_view name);

// Sets g_MaxTrackPieces (feet of track) and g_MaxSupportPieces for the mode:
// 30000 and 10000 in Campaign and Racing, 10000 and 200 in FreeRide and the
// editor.
void SetTrackLimits(std::int32_t mode);

}  // namespace Tamber
