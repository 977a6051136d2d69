#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/track/TrackRecords/TrackRecords.h"

namespace Tamber {

// Appends the 88 built-in piece shapes to `presets` in index order, every
// node with kTrackPresetStepCount steps. In the Racing mode (game mode 1)
// the shapes 3 to 33 and 43 stand 10 feet higher. Returns 1.
int CreateTrackPresets(int gameMode, std::vector<std::unique_ptr<tbTrackPreset>>& presets);

// The preset a level layout asks for by piece name, or -1 for a name no
// shape answers to.
int FindTrackPresetByLayoutName(std::string_view name);

}  // namespace Tamber
