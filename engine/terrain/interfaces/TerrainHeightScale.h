#pragma once

namespace Tamber::Terrain {

// What every height-map byte is multiplied by when a terrain is built; the
// level set-up chooses it per level before the level's terrain is built.
inline float TerrainHeightScale = 1.0f;

}  // namespace Tamber::Terrain
