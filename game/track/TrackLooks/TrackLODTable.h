#pragma once

#include <array>

#include "game/track/TrackLooks/TrackLookRows.h"

namespace Tamber {

// The four sweep levels every track loft shares, nearest first.
inline constexpr std::array<tbTrackLODRow, 4> kTrackLODTable = {{
    {L"Track LOD Desc 1", 0.0f, 1.0f},
    {L"Track LOD Desc 2", 100.0f, 2.0f},
    {L"Track LOD Desc 3", 200.0f, 3.0f},
    {L"Track LOD Desc 4", 300.0f, 4.0f},
}};

}  // namespace Tamber
