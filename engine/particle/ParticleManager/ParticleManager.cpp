#include "engine/particle/ParticleManager/ParticleManager.h"

namespace Tamber::Particle {

int tbParticleManager::Shutdown() {
    delete this;
    return 1;
}

}  // namespace Tamber::Particle
