#include "engine/physics/PhysicsManager/PhysicsManager.h"

namespace Tamber::Physics {

int tbPhysicsManager::Shutdown() {
    delete this;
    return 1;
}

}  // namespace Tamber::Physics
