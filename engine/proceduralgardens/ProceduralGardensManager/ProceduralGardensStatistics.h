#pragma once

#include <cstdint>

#include "engine/core/Statistics/IStatistics.h"

namespace Tamber::ProceduralGardens {

// The vegetation manager's statistics page. The manager's winds keep the two
// wind totals; the trees count the rest.
class tbProceduralGardensStatistics : public tbIStatistics {
public:
    // Clears the eight tree counters; the two wind totals stay. Returns 1.
    int Reset() override;
    // The heading at y 50 and the ten lines from y 100, 20 apart. Returns 1.
    int Print() override;

    std::int32_t branchesTotal = 0;
    std::int32_t branchInstancesTotal = 0;
    std::int32_t branchesRendered = 0;
    std::int32_t branchInstancesRendered = 0;
    std::int32_t branchRenderCalls = 0;
    std::int32_t branchTrianglesRendered = 0;
    std::int32_t branchRaysCollided = 0;
    std::int32_t branchRayTriangleTests = 0;
    std::int32_t windsTotal = 0;
    std::int32_t windInstancesTotal = 0;
};

}  // namespace Tamber::ProceduralGardens
