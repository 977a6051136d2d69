#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Animation/AnimationInstance.h"
#include "engine/core/Parameters/ProcessArguments.h"
#include "engine/core/Root/Tamber.h"
#include "engine/input/InputManager/InputManagerPlatform.h"
#include "engine/light/LightManager/LightManagerPlatform.h"
#include "engine/material/MaterialManager/MaterialManager.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/physics/PhysicsManager/PhysicsManagerPlatform.h"
#include "engine/spline/SplineManager/SplineManager.h"
#include "engine/spt/SPTManager/SPTManager.h"
#include "engine/testing/TestManagers.h"
#include "game/core/DescGame.h"
#include "game/core/Game.h"
#include "platform/gfx_testing/RecordingDevice.h"
#include "platform/input_testing/FakePointer.h"
#include "platform/os/Clock.h"

namespace Tamber::Testing {

// What a game process needs to run without a window, as the program has it:
// a root on a recording device with the rendering core, and the material,
// mesh, spline, spatial-partition, physics, input and light managers, with
// the "Game" creator registered. The clock runs 1/30 second a read. Games
// started here belong to the root; everything is shut down with the session.
class tbGameSession {
public:
    tbGameSession() {
        platform::os::SetPerformanceCounterSource([this] { return m_Counter += kTicksPerFrame; });
        m_Managers.WithRenderingCore();
        m_Root = TamberInitDirectX(&m_Device, nullptr, 640, 480, 0);
        m_Managers.Create<Material::tbMaterialManager>()->Initialize();
        m_Managers.Create<Mesh::tbMeshManager>()->Initialize();
        m_Managers.Create<tbSplineManager>()->Initialize();
        m_Managers.Create<SPT::tbSPTManager>()->Initialize();
        m_Managers.Create<Physics::tbPhysicsManager, Physics::tbPhysicsManagerPlatform>()->Initialize();
        // No game controller, and a pointer that stays where it is put.
        auto* input = m_Managers.Create<Input::tbInputManager, Input::tbInputManagerPlatform>();
        input->UsePointer(std::make_unique<platform::input::testing::FakePointer>());
        input->UseGamePadOpener([] { return platform::input::GamePadOpening{}; });
        input->Initialize();
        m_Managers.Create<Light::tbLightManager, Light::tbLightManagerPlatform>();
        m_Root->RegisterCreator(L"Game", std::make_unique<tbProcessCreator<tbGame>>());
    }
    // As the program ends: the games first, then the managers, the root last
    // (its statistics pages outlive the meshes that count on them).
    ~tbGameSession() {
        while (tbIProcess* game = m_Root->FindProcess(L"Game Instance")) {
            m_Root->DeleteProcess(game, 0);
        }
        Input::tbInputManager::GetInstance()->Shutdown();
        tbSplineManager::GetInstance()->Shutdown();
        Mesh::tbMeshManager::GetInstance()->Shutdown();
        Material::tbMaterialManager::GetInstance()->Shutdown();
        SPT::tbSPTManager::GetInstance()->Shutdown();
        Physics::tbPhysicsManager::GetInstance()->Shutdown();
        m_Root->Shutdown();
        platform::os::SetPerformanceCounterSource({});
    }
    tbGameSession(const tbGameSession&) = delete;
    tbGameSession& operator=(const tbGameSession&) = delete;

    // "Game Instance" made now, as the application makes it from a menu's
    // request for the level folder and the mode, with its handlers queued on
    // the root's bus (they run from the next Update on). Unless
    // `withOpening`, its opening camera flight is stopped, so that the level
    // opens at the first frame.
    tbGame* StartGame(const std::wstring& folder, const std::wstring& mode, bool withOpening = false) {
        const tbDescGame desc(L"Game Instance", tbProcessArguments{{}, {folder, mode}, {}});
        auto* game =
            dynamic_cast<tbGame*>(m_Root->CreateProcess(L"Game", desc, 0, m_Root->GetEventManager()));
        if (!withOpening && game != nullptr && game->m_OpeningAnimation != nullptr) {
            game->m_OpeningAnimation->Stop();
        }
        return game;
    }

    Tamber* Root() const { return m_Root; }

    static constexpr std::int64_t kTicksPerFrame = 1'000'000'000 / 30;

private:
    std::int64_t m_Counter = 0;
    platform::gfx::testing::RecordingDevice m_Device;
    tbTestManagers m_Managers;
    Tamber* m_Root = nullptr;
};

}  // namespace Tamber::Testing
