/*
 * Fills the root's creator registry with the engine core's own process kinds, so that they can be
 * made by wide type name. Each entry is a tbProcessCreator, which constructs its class from a
 * pointer to the Desc it is given.
 */
#include "engine/core/Animation/Animation.h"
#include "engine/core/Collection/Collection.h"
#include "engine/core/Collection/CollectionArray.h"
#include "engine/core/Node/Node.h"
#include "engine/core/Process/World.h"
#include "engine/core/Root/Tamber.h"
#include "engine/core/StopWatch/StopWatch.h"

namespace Tamber {

// The core creators, in their registration order.
void Tamber::RegisterCoreCreators() {
    RegisterCreator(L"tbProcess", std::make_unique<tbProcessCreator<tbProcess>>());
    RegisterCreator(L"tbProcessEventManager", std::make_unique<tbProcessCreator<tbProcessEventManager>>());
    // Type name and class differ here: asking for tbStopWatch makes a tbStopWatchPlatform.
    RegisterCreator(L"tbStopWatch", std::make_unique<tbProcessCreator<tbStopWatchPlatform>>());
    RegisterCreator(L"tbWorld", std::make_unique<tbProcessCreator<tbWorld>>());
    RegisterCreator(L"tbNode", std::make_unique<tbProcessCreator<tbNode>>());
    RegisterCreator(L"tbCollection", std::make_unique<tbProcessCreator<tbCollection>>());
    RegisterCreator(L"tbCollectionArray", std::make_unique<tbProcessCreator<tbCollectionArray>>());
    RegisterCreator(L"tbAnimation", std::make_unique<tbProcessCreator<tbAnimation>>());
}

}  // namespace Tamber
