#pragma once

#include "engine/core/StandInManager/StandInManager.h"
#include "engine/terrain/TerrainManager/ITerrainManager.h"

namespace Tamber::Terrain {

// "TerrainManager" until its subsystem is built: a manager that holds nothing and
// does nothing, so that the application's lifecycle runs through it.
class tbTerrainManager : public tbStandInManager<tbITerrainManager, tbTerrainManager> {
public:
    tbTerrainManager() : tbStandInManager(L"TerrainManager") {}
};

}  // namespace Tamber::Terrain
