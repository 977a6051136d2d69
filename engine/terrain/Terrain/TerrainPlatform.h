#pragma once

#include "engine/terrain/Terrain/Terrain.h"

namespace Tamber::Terrain {

// The terrain as the "tbTerrain" creator makes it: the material looked up
// by name (never created), the mesh data "<name> MD" built from the maps,
// and the terrain's entries for the water's passes. Without the material or
// with maps that cannot make a terrain it has no group.
class tbTerrainPlatform : public tbTerrain {
public:
    explicit tbTerrainPlatform(const tbIParameters* desc);
};

}  // namespace Tamber::Terrain
