/*
 * Builds the preset records from the constant table of shapes and resolves layout names against
 * that same table. Records are appended in table order, so an index from the name lookup is also a
 * position in the vector only if the vector was empty before the call.
 */
#include "game/track/TrackPresets/TrackPresets.h"

#include <algorithm>

#include "game/track/TrackPresets/TrackPresetTable.h"

namespace Tamber {
namespace {

constexpr int kGameModeRacing = 1;
constexpr float kRacingLift = 10.0f;

// The Racing mode raises the shapes whose built-in records were made for its
// higher parks.
bool RaisedInRacing(int index) {
    // Both ends of the range count: 3 and 33 are raised, 2 and 34 are not.
    return (index >= 3 && index <= 33) || index == 43;
}

}  // namespace

int CreateTrackPresets(int gameMode, std::vector<std::unique_ptr<tbTrackPreset>>& presets) {
    for (int index = 0; index < kTrackPresetCount; ++index) {
        const tbPresetValues& values = kTrackPresetTable[static_cast<std::size_t>(index)];
        const float lift = gameMode == kGameModeRacing && RaisedInRacing(index) ? kRacingLift : 0.0f;
        auto preset = std::make_unique<tbTrackPreset>();
        preset->jumpKind = values.jumpKind;
        for (const tbPresetNodeValues& v : values.nodes) {
            auto node = std::make_unique<tbTrackNode>();
            // Every node of a shape gets the same lift, so its form is kept: y 70 becomes 80 when
            // raised.
            node->position = {v.x, v.y + lift, v.z};
            node->rotation = {v.yaw, v.pitch, v.roll};
            node->stepCount = kTrackPresetStepCount;
            node->inTangentLength = v.inTangentLength;
            node->outTangentLength = v.outTangentLength;
            node->bankEaseOut = v.bankEaseOut;
            node->bankEaseIn = v.bankEaseIn;
            preset->nodes.push_back(std::move(node));
        }
        presets.push_back(std::move(preset));
    }
    return 1;
}

int FindTrackPresetByLayoutName(std::string_view name) {
    for (std::size_t index = 0; index < kTrackPresetTable.size(); ++index) {
        const std::span<const std::string_view> names = kTrackPresetTable[index].layoutNames;
        // The match is exact, case included, and the lowest index wins if two shapes list the same
        // name.
        if (std::find(names.begin(), names.end(), name) != names.end()) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

}  // namespace Tamber
