#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "game/level/LevelPlan.h"

namespace Tamber {

// Sets g_MaxTrackPieces (feet of track) and g_MaxSupportPieces for the mode:
// 30000 and 10000 in Campaign and Racing, 10000 and 200 in FreeRide and the
// editor.
void SetTrackLimits(std::int32_t mode);

// Told of the level set-up's larger operations as they start ("project
// Terrain", "BuildHud", "LoadStage" ...), for tools and tests that follow
// the set-up; none by default. Main thread only.
using tbLevelSetUpObserver = std::function<void(std::wstring_view operation)>;
void SetLevelSetUpObserver(tbLevelSetUpObserver observer);
void NotifyLevelSetUp(std::wstring_view operation);

}  // namespace Tamber
