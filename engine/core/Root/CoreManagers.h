#pragma once

#include <functional>

namespace Tamber {

class tbEventManager;

// The core managers the root drives itself. Each is reached through hooks, so
// that a manager built in a module above the engine core joins the root
// without the root depending on it: the module's installer calls
// Tamber::SetCoreManager before TamberInitDirectX. A slot without hooks
// answers nothing (the manager is not built yet).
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

// The orders in which the root calls the managers.
inline constexpr tbCoreManager kCoreInitializeOrder[] = {tbCoreManager::Statistics, tbCoreManager::Camera,
                                                         tbCoreManager::RenderState, tbCoreManager::File};
inline constexpr tbCoreManager kCoreSubscribeOrder[] = {tbCoreManager::Statistics, tbCoreManager::Camera,
                                                        tbCoreManager::RenderState};
inline constexpr tbCoreManager kCoreTeardownOrder[] = {tbCoreManager::File, tbCoreManager::RenderState,
                                                       tbCoreManager::Camera, tbCoreManager::Statistics};

}  // namespace Tamber
