#include "engine/audio/AudioManager/AudioManager.h"
#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/camera/CameraManager/RegisterCoreManager.h"
#include "engine/core/Statistics/StatisticsManager.h"
#include "engine/gui/GUIManager/GUIManager.h"
#include "engine/input/InputManager/InputManager.h"
#include "engine/material/MaterialManager/MaterialManager.h"
#include "engine/particle/ParticleManager/ParticleManager.h"
#include "engine/physics/PhysicsManager/PhysicsManager.h"
#include "engine/proceduralgardens/ProceduralGardensManager/ProceduralGardensManager.h"
#include "engine/project/ProjectManager/ProjectManager.h"
#include "engine/renderstate/RenderStateManager/RegisterCoreManager.h"
#include "engine/renderstate/RenderStateManager/RenderStateManager.h"
#include "engine/spline/SplineManager/SplineManager.h"
#include "engine/spt/SPTManager/SPTManager.h"
#include "engine/terrain/TerrainManager/TerrainManager.h"
#include "engine/water/WaterManager/WaterManager.h"
#include "main/application/ManagerTable.h"
#include "platform/gfx/Device.h"

namespace Tamber {

// The one place where a manager joins: its slot in the table (which every
// list of the application reads in its own order), and what the frame
// render, the device callbacks and the application call in it. Slots not
// filled here belong to managers still being built: the HDR object and the
// light manager (slots HDR and Light; neighbours hdr*, *ShadowTargets) and
// the mesh manager (Mesh).
tbApplicationJoins DefaultApplicationJoins() {
    tbApplicationJoins joins;
    tbManagerTable& managers = joins.managers;
    auto slot = [&managers](tbManagerSlot id) -> tbManagerHooks& {
        return managers[static_cast<std::size_t>(id)];
    };
    slot(tbManagerSlot::Input) = StandardManagerHooks<Input::tbInputManager>();
    slot(tbManagerSlot::Physics) = StandardManagerHooks<Physics::tbPhysicsManager>();
    slot(tbManagerSlot::SPT) = StandardManagerHooks<SPT::tbSPTManager>();
    slot(tbManagerSlot::Material) = StandardManagerHooks<Material::tbMaterialManager>();
    slot(tbManagerSlot::Spline) = StandardManagerHooks<tbSplineManager>();
    slot(tbManagerSlot::ProceduralGardens) =
        StandardManagerHooks<ProceduralGardens::tbProceduralGardensManager>();
    slot(tbManagerSlot::Terrain) = StandardManagerHooks<Terrain::tbTerrainManager>();
    slot(tbManagerSlot::Project) = StandardManagerHooks<Project::tbProjectManager>();
    slot(tbManagerSlot::GUI) = StandardManagerHooks<GUI::tbGUIManager>();
    slot(tbManagerSlot::Water) = StandardManagerHooks<Water::tbWaterManager>();
    slot(tbManagerSlot::Particle) = StandardManagerHooks<Particle::tbParticleManager>();
    slot(tbManagerSlot::Audio) = StandardManagerHooks<Audio::tbAudioManager>();

    // The root initialises, resets and shuts the statistics manager down;
    // the application only subscribes its render.
    tbManagerHooks& statistics = slot(tbManagerSlot::Statistics);
    statistics.process = [] {
        return static_cast<tbProcess*>(Statistics::tbStatisticsManager::GetInstance());
    };
    statistics.render = [] { return Statistics::tbStatisticsManager::GetInstance()->Render(0); };

    joins.neighbours.sptUpdate = [] { return SPT::tbSPTManager::GetInstance()->Update(0); };
    joins.neighbours.waterUpdate = [] { return Water::tbWaterManager::GetInstance()->Update(); };
    joins.neighbours.guiPostRender = [] { return GUI::tbGUIManager::GetInstance()->PostRender(); };

    joins.renderingCore.registerCoreManagers = [] {
        RenderState::RegisterCoreManager();
        Camera::RegisterCoreManager();
    };
    joins.renderingCore.createMenuCamera = [] {
        Camera::tbCameraManager* cameras = Camera::tbCameraManager::GetInstance();
        cameras->SetActiveCamera(cameras->CreateCamera(L"Menu Camera", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f},
                                                       1.0f, 1400.0f, 1.0471976f, 1.3333334f, 0, nullptr));
    };
    joins.renderingCore.loadRenderStateConstants = [](platform::gfx::Device& device) {
        RenderState::tbRenderStateManager* states = RenderState::tbRenderStateManager::GetInstance();
        device.SetVertexShaderConstants(2, &states->GetLightDirection().x, 1);
        device.SetVertexShaderConstants(4, &states->GetAmbientColor().x, 1);
        device.SetVertexShaderConstants(5, &states->GetFogRange().x, 1);
        states->ForceApplyStates();
    };
    return joins;
}

}  // namespace Tamber
