#pragma once

#include <benchmark/benchmark.h>

#include "bench/support/BenchScene.h"
#include "engine/core/Root/TamberPlatform.h"
#include "engine/gui/GUIManager/GUIManager.h"
#include "engine/material/MaterialManager/MaterialManager.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/testing/NoDeviceInput.h"
#include "engine/testing/TestManagers.h"

namespace bench {

// What the data set's main menu needs on a hidden device: a root whose
// screen is the target, the rendering core, the material, mesh and GUI
// managers and an input manager without a game controller (the pages ask
// it for one). The menu is silent: there is no audio manager.
class MenuScene {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 512;

    MenuScene(benchmark::State& state, const char* caption)
        : m_Opened(OpenHiddenDevice(state, caption, kWidth, kHeight)) {
        if (m_Opened.device == nullptr) {
            return;
        }
        m_Managers.WithRenderingCore();
        Tamber::Tamber* root =
            Tamber::TamberInitDirectX(m_Opened.device.get(), m_Opened.window.get(), kWidth, kHeight, 0);
        root->SetScreenWidth(kWidth);
        root->SetScreenHeight(kHeight);
        m_Managers.Create<Tamber::Input::tbInputManager, Tamber::Testing::tbNoDeviceInputManager>();
        m_Managers.Create<Tamber::Material::tbMaterialManager>()->Initialize();
        m_Managers.Create<Tamber::Mesh::tbMeshManager>()->Initialize();
        m_Managers.Create<Tamber::GUI::tbGUIManager>()->Init();
    }
    ~MenuScene() {
        if (m_Opened.device == nullptr) {
            return;
        }
        Tamber::GUI::tbGUIManager::GetInstance()->Shutdown();
        Tamber::Mesh::tbMeshManager::GetInstance()->Shutdown();
        Tamber::Material::tbMaterialManager::GetInstance()->Shutdown();
        Tamber::Tamber::GetInstance()->Shutdown();
    }
    MenuScene(const MenuScene&) = delete;
    MenuScene& operator=(const MenuScene&) = delete;

    // False when no device could be opened (the state says why).
    bool Ready() const { return m_Opened.device != nullptr; }
    platform::gfx::Device& Device() const { return *m_Opened.device; }

private:
    HiddenDevice m_Opened;
    Tamber::Testing::tbTestManagers m_Managers;
};

}  // namespace bench
