#pragma once

#include <array>
#include <string_view>

namespace Tamber {

// Material indexes of the rows: a common texture row (0 to 11) or one of the
// track's own materials.
inline constexpr int kTrackMaterial = -1;
inline constexpr int kTrackTransparentMaterial = -2;
// The same two indexes in the entity rows name the tie materials.
inline constexpr int kTieMaterial = -1;
inline constexpr int kTieTransparentMaterial = -2;

// One swept shape of a track style: a closed loop of half height `halfHeight`
// around (`x`, `y`) across the track, swept over `start` to `end` percent
// of each path segment. `stepSeed` sets the loop's steps per node,
// `nodeScale` its nodes' scale across, `textureScale` half its u scale.
struct tbLoftDescRow {
    int stepSeed;
    float halfHeight;
    double x;
    double y;
    double nodeScale;
    double start;
    double end;
    double textureScale;
    int material;
};

// One repeated mesh of a track style: a copy every `spacing` feet at (`x`,
// `y`) across the track, its three levels of detail from the models folder.
struct tbLoftEntityRow {
    double spacing;
    double x;
    double y;
    std::array<std::string_view, 3> models;
    int material;
};

// One sweep level of detail: its name, the camera distance from which it
// applies and its step factor.
struct tbTrackLODRow {
    std::wstring_view name;
    float distance;
    float stepFactor;
};

}  // namespace Tamber
