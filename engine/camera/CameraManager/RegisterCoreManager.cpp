/*
 * Packs the camera manager's lifecycle calls into hooks and hands them to the root. Each hook
 * looks the singleton up when it runs, not at registration, so this can be called before the
 * manager is needed.
 */
#include "engine/camera/CameraManager/RegisterCoreManager.h"

#include <utility>

#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Root/Tamber.h"

namespace Tamber::Camera {

void RegisterCoreManager() {
    tbCoreManagerHooks hooks;
    hooks.initialize = [] { return tbCameraManager::GetInstance()->Initialize(); };
    hooks.unloadContext = [] { return tbCameraManager::GetInstance()->UnloadContext(); };
    hooks.reset = [] { return tbCameraManager::GetInstance()->Reset(); };
    hooks.shutdown = [] {
        // Peeking allows for a null instance: shutting down with no manager counts as success and
        // returns 1.
        tbCameraManager* manager = tbCameraManager::PeekInstance();
        return manager != nullptr ? manager->Shutdown() : 1;
    };
    hooks.subscribe = [](tbEventManager& bus) {
        tbCameraManager* manager = tbCameraManager::GetInstance();
        bus.Subscribe(Events::kUpdate, MakeDelegate(manager, &tbCameraManager::Update),
                      static_cast<tbProcess*>(manager));
    };
    ::Tamber::Tamber::GetInstance()->SetCoreManager(tbCoreManager::Camera, std::move(hooks));
}

}  // namespace Tamber::Camera
