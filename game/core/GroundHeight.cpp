#include "engine/terrain/interfaces/ITerrain.h"
#include "game/core/Game.h"

namespace Tamber {
namespace {

// The ground of a level without terrain.
constexpr float kFlatGroundHeight = 60.0f;
// How far above the terrain's surface the ground is taken.
constexpr float kTerrainGroundOffset = 5.0f;
// The answer where the terrain has no surface.
constexpr float kNoGround = -1.0f;

}  // namespace

float tbGame::GetGroundHeight(float x, float /*y*/, float z) const {
    if (m_Terrain == nullptr) {
        return kFlatGroundHeight;
    }
    float height = 0.0f;
    float slope = 0.0f;
    if (m_Terrain->GetHeight(height, slope, x, z) == 0) {
        return kNoGround;
    }
    return height + kTerrainGroundOffset;
}

}  // namespace Tamber
