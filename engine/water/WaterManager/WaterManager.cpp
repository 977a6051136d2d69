#include "engine/water/WaterManager/WaterManager.h"

namespace Tamber::Water {

int tbWaterManager::Shutdown() {
    delete this;
    return 1;
}

}  // namespace Tamber::Water
