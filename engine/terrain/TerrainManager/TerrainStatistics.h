#pragma once

#include "engine/core/Statistics/IStatistics.h"

namespace Tamber::Terrain {

// The terrain's counters for the debug overlay. Reset zeroes the per-frame
// ones (all but the two totals).
class tbTerrainStatistics : public tbIStatistics {
public:
    int terrainsTotal = 0;
    int instancesTotal = 0;
    int terrainsRendered = 0;
    int instancesRendered = 0;
    int renderCalls = 0;
    int trianglesRendered = 0;
    int raysCollided = 0;
    int rayTriangleTests = 0;

    int Reset() override;
    int Print() override;
};

// The terrain manager's page, or null while there is no manager (nothing
// is counted then).
tbTerrainStatistics* TerrainStatistics();

}  // namespace Tamber::Terrain
