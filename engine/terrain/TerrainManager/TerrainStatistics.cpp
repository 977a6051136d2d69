/*
 * Holds the terrain's counters between frames and writes them to the debug overlay. Other terrain
 * code adds to the public fields directly, Print shows the current values and Reset starts a new
 * count.
 */
#include "engine/terrain/TerrainManager/TerrainStatistics.h"

#include <fmt/xchar.h>

#include "engine/core/DebugText/DebugText.h"

namespace Tamber::Terrain {

// terrainsTotal and instancesTotal are left out because they follow creation and deletion, not
// drawing.
int tbTerrainStatistics::Reset() {
    terrainsRendered = 0;
    instancesRendered = 0;
    renderCalls = 0;
    trianglesRendered = 0;
    raysCollided = 0;
    rayTriangleTests = 0;
    return 1;
}

int tbTerrainStatistics::Print() {
    DrawDebugText(L"******************** Terrain Statistics ********************", 50);
    const struct {
        const wchar_t* text;
        int value;
    } lines[] = {{L"Terrains Total: {}", terrainsTotal},
                 {L"Terrain Instances Total: {}", instancesTotal},
                 {L"Terrains Rendered : {}", terrainsRendered},
                 {L"Terrain Instances Rendered: {}", instancesRendered},
                 {L"Terrain Render Calls: {}", renderCalls},
                 {L"Terrain Triangles Rendered: {}", trianglesRendered},
                 {L"Terrain Rays Collided: {}", raysCollided},
                 {L"Terrain Intersect Ray Triangle Tests: {}", rayTriangleTests}};
    // The eight lines start at 100 and go down by 20, so the last one is at 240.
    int y = 100;
    for (const auto& line : lines) {
        // The pattern comes from a table field, not a constant expression, so fmt needs the
        // runtime wrapper to accept it.
        DrawDebugText(fmt::format(fmt::runtime(line.text), line.value), y);
        y += 20;
    }
    return 1;
}

}  // namespace Tamber::Terrain
