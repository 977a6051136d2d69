#pragma once

#include <functional>

#include "engine/core/EventManager/EventManager.h"

namespace Tamber {

// The core managers the root drives itself. Each is reached through hooks, so
// that a manager built in a module above the engine core joins the root
// without the root depending on it: whoever owns the managers (the
// application's manager table, a test) calls Tamber::SetCoreManager with
// CoreManagerHooks before TamberInitDirectX. A slot without hooks answers
// nothing.
enum class tbCoreManager { Statistics, Camera, RenderState, File };
inline constexpr int kCoreManagerCount = 4;

struct tbCoreManagerHooks {
    std::function<int()> initialize;
    std::function<int()> unloadContext;
    std::function<int()> reset;
    std::function<int()> shutdown;
    // Subscribes the manager's per-frame operation on the global bus; run by
    // Tamber::StartSystemStopWatch.
    std::function<void(tbEventManager& bus)> subscribe;
};

// The hooks of the registered `Manager`: its Initialize, UnloadContext,
// Reset and Shutdown, and its RegisterEvents on the bus as its subscription.
template <class Manager>
tbCoreManagerHooks CoreManagerHooks() {
    tbCoreManagerHooks hooks;
    hooks.initialize = [] { return Manager::GetInstance()->Initialize(); };
    hooks.unloadContext = [] { return Manager::GetInstance()->UnloadContext(); };
    hooks.reset = [] { return Manager::GetInstance()->Reset(); };
    hooks.shutdown = [] { return Manager::GetInstance()->Shutdown(); };
    hooks.subscribe = [](tbEventManager& bus) { Manager::GetInstance()->RegisterEvents(&bus); };
    return hooks;
}

// The orders in which the root calls the managers.
inline constexpr tbCoreManager kCoreInitializeOrder[] = {tbCoreManager::Statistics, tbCoreManager::Camera,
                                                         tbCoreManager::RenderState, tbCoreManager::File};
inline constexpr tbCoreManager kCoreSubscribeOrder[] = {tbCoreManager::Statistics, tbCoreManager::Camera,
                                                        tbCoreManager::RenderState};
inline constexpr tbCoreManager kCoreTeardownOrder[] = {tbCoreManager::File, tbCoreManager::RenderState,
                                                       tbCoreManager::Camera, tbCoreManager::Statistics};

}  // namespace Tamber
