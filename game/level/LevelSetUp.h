#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "game/level/LevelPlan.h"

namespace Tamber {

// Told of the level set-up's larger operations as they start ("project
// Terrain", "BuildHud", "LoadStage" ...) and of each project's world built
// ("built Terrain"), for tools and tests that follow the set-up; none by
// default. Main thread only.
using tbLevelSetUpObserver = std::function<void(std::wstring_view operation)>;
void SetLevelSetUpObserver(tbLevelSetUpObserver observer);
void NotifyLevelSetUp(std::wstring_view operation);

}  // namespace Tamber
