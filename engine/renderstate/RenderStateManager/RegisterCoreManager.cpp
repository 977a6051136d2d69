/*
 * Wraps the render-state manager's life-cycle methods in hooks and gives them to the root, which
 * decides when they run. The hooks look the manager up when called and capture nothing.
 */
#include "engine/renderstate/RenderStateManager/RegisterCoreManager.h"

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Root/Tamber.h"
#include "engine/renderstate/RenderStateManager/RenderStateManager.h"

namespace Tamber::RenderState {

void RegisterCoreManager() {
    tbCoreManagerHooks hooks;
    hooks.initialize = [] { return tbRenderStateManager::GetInstance()->Initialize(); };
    hooks.unloadContext = [] { return tbRenderStateManager::GetInstance()->UnloadContext(); };
    hooks.reset = [] { return tbRenderStateManager::GetInstance()->Reset(); };
    // GetInstance is a fatal error without a registered manager, so shutdown peeks instead and
    // reports success when the manager is already gone.
    hooks.shutdown = [] {
        tbRenderStateManager* manager = tbRenderStateManager::PeekInstance();
        return manager != nullptr ? manager->Shutdown() : 1;
    };
    hooks.subscribe = [](tbEventManager& bus) {
        tbRenderStateManager* manager = tbRenderStateManager::GetInstance();
        // The manager is passed along as the subscription's owner.
        bus.Subscribe(Events::kRender, MakeDelegate(manager, &tbRenderStateManager::Render),
                      static_cast<tbProcess*>(manager));
    };
    Tamber::GetInstance()->SetCoreManager(tbCoreManager::RenderState, std::move(hooks));
}

}  // namespace Tamber::RenderState
