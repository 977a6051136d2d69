#pragma once

#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/core/FileManager/FileManager.h"
#include "engine/core/Root/CoreManagers.h"
#include "engine/core/Root/TamberPlatform.h"
#include "engine/core/Singleton/OwnedManager.h"
#include "engine/core/Statistics/StatisticsManager.h"
#include "engine/renderstate/RenderStateManager/RenderStateManagerPlatform.h"

namespace Tamber::Testing {

// The managers a test or benchmark registers, as the application's table
// does: a root (a TamberPlatform, for TamberInitDirectX to initialise) with
// the statistics and file managers as its core managers, and whatever the
// test adds. All are destroyed with this object, the last created first;
// shutting them down is the test's business, as in the program.
class tbTestManagers : public tbManagerOwner {
public:
    tbTestManagers() {
        Create<Tamber, TamberPlatform>();
        CreateCore<Statistics::tbStatisticsManager>(tbCoreManager::Statistics);
        CreateCore<File::tbFileManager, File::tbFileManagerPlatform>(tbCoreManager::File);
    }

    // Adds a core manager the root drives in `slot`.
    template <class Manager, class Concrete = Manager>
    Concrete* CreateCore(tbCoreManager slot) {
        Concrete* manager = Create<Manager, Concrete>();
        Tamber::GetInstance()->SetCoreManager(slot, CoreManagerHooks<Manager>());
        return manager;
    }

    tbTestManagers& WithRenderState() {
        CreateCore<RenderState::tbRenderStateManager, RenderState::tbRenderStateManagerPlatform>(
            tbCoreManager::RenderState);
        return *this;
    }
    tbTestManagers& WithCamera() {
        CreateCore<Camera::tbCameraManager>(tbCoreManager::Camera);
        return *this;
    }
    // Both, as the program has them.
    tbTestManagers& WithRenderingCore() { return WithRenderState().WithCamera(); }
};

}  // namespace Tamber::Testing
