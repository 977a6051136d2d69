#include "engine/proceduralgardens/ProceduralGardensManager/ProceduralGardensManager.h"

namespace Tamber::ProceduralGardens {

int tbProceduralGardensManager::Shutdown() {
    delete this;
    return 1;
}

}  // namespace Tamber::ProceduralGardens
