#include "engine/core/Process/World.h"
#include "engine/core/Root/Tamber.h"
#include "engine/core/StopWatch/StopWatch.h"

namespace Tamber {

// The core creators, in their registration order. The scene-graph kinds
// ("tbNode", "tbCollection", "tbCollectionArray", "tbAnimation") follow
// "tbWorld" once they exist.
void Tamber::RegisterCoreCreators() {
    RegisterCreator(L"tbProcess", std::make_unique<tbProcessCreator<tbProcess>>());
    RegisterCreator(L"tbProcessEventManager", std::make_unique<tbProcessCreator<tbProcessEventManager>>());
    RegisterCreator(L"tbStopWatch", std::make_unique<tbProcessCreator<tbStopWatchPlatform>>());
    RegisterCreator(L"tbWorld", std::make_unique<tbProcessCreator<tbWorld>>());
}

}  // namespace Tamber
