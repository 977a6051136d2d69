/*
 * Clears and prints the vegetation counters, which other code raises directly through the public
 * members. Print shows whatever has been counted since the last Reset, so it has to come before
 * the next one.
 */
#include "engine/proceduralgardens/ProceduralGardensManager/ProceduralGardensStatistics.h"

#include <fmt/xchar.h>

#include "engine/core/DebugText/DebugText.h"

namespace Tamber::ProceduralGardens {

int tbProceduralGardensStatistics::Reset() {
    branchesTotal = branchInstancesTotal = branchesRendered = branchInstancesRendered = 0;
    branchRenderCalls = branchTrianglesRendered = branchRaysCollided = branchRayTriangleTests = 0;
    return 1;
}

int tbProceduralGardensStatistics::Print() {
    DrawDebugText(L"******************** ProceduralGardens Statistics ********************", 50);
    // The values are copied when the table is built; a new counter needs a row here and, if it is
    // to be cleared, a place in Reset.
    const struct {
        const wchar_t* format;
        std::int32_t value;
    } lines[] = {
        {L"Branchs Total: {}", branchesTotal},
        {L"Branch Instances Total: {}", branchInstancesTotal},
        {L"Branchs Rendered: {}", branchesRendered},
        {L"Branch Instances Rendered: {}", branchInstancesRendered},
        {L"Branch Render Calls: {}", branchRenderCalls},
        {L"Branch Triangles Rendered: {}", branchTrianglesRendered},
        {L"Branch Rays Collided: {}", branchRaysCollided},
        {L"Branch Intersect Ray Triangle Tests: {}", branchRayTriangleTests},
        {L"Winds Total: {}", windsTotal},
        {L"Wind Instances Total: {}", windInstancesTotal},
    };
    // Ten rows put the last line at y = 100 + 9 * 20 = 280.
    int y = 100;
    for (const auto& line : lines) {
        // The format comes from a table at run time, so fmt::runtime is needed to bypass the
        // compile-time format check.
        DrawDebugText(fmt::format(fmt::runtime(line.format), line.value), y);
        y += 20;
    }
    return 1;
}

}  // namespace Tamber::ProceduralGardens
