#include "engine/terrain/TerrainManager/TerrainManager.h"

namespace Tamber::Terrain {

int tbTerrainManager::Shutdown() {
    delete this;
    return 1;
}

}  // namespace Tamber::Terrain
