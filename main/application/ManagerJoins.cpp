#include "engine/audio/AudioManager/AudioManager.h"
#include "engine/camera/CameraFlyThrough/FlyThroughInput.h"
#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/camera/CameraManager/RegisterCoreManager.h"
#include "engine/core/Statistics/StatisticsManager.h"
#include "engine/gui/GUIManager/GUIManager.h"
#include "engine/input/InputManager/InputManager.h"
#include "engine/input/InputManager/InputState.h"
#include "engine/light/HDR/HDRPlatform.h"
#include "engine/light/LightManager/LightManager.h"
#include "engine/material/MaterialManager/MaterialManager.h"
#include "engine/material/Texture/ControllerPresence.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/particle/ParticleManager/ParticleManager.h"
#include "engine/physics/PhysicsManager/PhysicsManager.h"
#include "engine/proceduralgardens/ProceduralGardensManager/ProceduralGardensManager.h"
#include "engine/project/ProjectManager/ProjectManager.h"
#include "engine/renderstate/RenderStateManager/RegisterCoreManager.h"
#include "engine/renderstate/RenderStateManager/RenderStateManager.h"
#include "engine/renderstate/RenderStateManager/SceneConstants.h"
#include "engine/spline/SplineManager/SplineManager.h"
#include "engine/spt/SPTManager/SPTManager.h"
#include "engine/terrain/TerrainManager/TerrainManager.h"
#include "engine/water/WaterManager/WaterManager.h"
#include "main/application/ManagerTable.h"
#include "platform/gfx/Device.h"

namespace Tamber {
namespace {

// Runs an operation of the HDR object when it exists (1 otherwise).
template <class Operation>
int CallHDR(Operation operation) {
    Light::tbIHDR* hdr = Light::tbLightManager::GetInstance()->GetHDR();
    return hdr != nullptr ? CallManagerOperation(hdr, operation) : 1;
}

// The fly-through camera's controls from input record 0: the mouse-look axes
// turn it, the D and A triggers move it.
Camera::tbFlyThroughInput ReadInputForFlyThrough() {
    Input::tbInputManager* input = Input::tbInputManager::PeekInstance();
    if (input == nullptr) {
        return {};
    }
    const Input::tbInputState& state = *input->GetState(0);
    return {state.Axes[0], state.Axes[1], state.RightTrigger, state.LeftTrigger};
}

bool IsGameControllerPresent() {
    const Input::tbInputManager* input = Input::tbInputManager::PeekInstance();
    return input != nullptr && input->IsJoystickPresent() == 1;
}

}  // namespace

// The one place where a manager joins: its slot in the table (which every
// list of the application reads in its own order), and what the frame
// render, the device callbacks and the application call in it.
tbApplicationJoins DefaultApplicationJoins() {
    tbApplicationJoins joins;
    tbManagerTable& managers = joins.managers;
    auto slot = [&managers](tbManagerSlot id) -> tbManagerHooks& {
        return managers[static_cast<std::size_t>(id)];
    };
    tbManagerHooks& input = slot(tbManagerSlot::Input);
    input = StandardManagerHooks<Input::tbInputManager>();
    input.initialize = [] {
        Camera::SetFlyThroughInputSource(ReadInputForFlyThrough);
        Material::SetControllerPresenceQuery(IsGameControllerPresent);
        return Input::tbInputManager::GetInstance()->Initialize();
    };
    slot(tbManagerSlot::Physics) = StandardManagerHooks<Physics::tbPhysicsManager>();
    slot(tbManagerSlot::SPT) = StandardManagerHooks<SPT::tbSPTManager>();
    slot(tbManagerSlot::Material) = StandardManagerHooks<Material::tbMaterialManager>();
    slot(tbManagerSlot::Spline) = StandardManagerHooks<tbSplineManager>();
    slot(tbManagerSlot::Mesh) = StandardManagerHooks<Mesh::tbMeshManager>();
    slot(tbManagerSlot::ProceduralGardens) =
        StandardManagerHooks<ProceduralGardens::tbProceduralGardensManager>();
    slot(tbManagerSlot::Terrain) = StandardManagerHooks<Terrain::tbTerrainManager>();
    slot(tbManagerSlot::Project) = StandardManagerHooks<Project::tbProjectManager>();
    // The GUI manager initialises through Init.
    tbManagerHooks& gui = slot(tbManagerSlot::GUI);
    gui.process = [] { return static_cast<tbProcess*>(GUI::tbGUIManager::GetInstance()); };
    gui.initialize = [] { return GUI::tbGUIManager::GetInstance()->Init(); };
    gui.update = [] { return GUI::tbGUIManager::GetInstance()->Update(0); };
    gui.render = [] { return GUI::tbGUIManager::GetInstance()->Render(0); };
    gui.reset = [] { return GUI::tbGUIManager::GetInstance()->Reset(); };
    gui.shutdown = [] {
        GUI::tbGUIManager* manager = GUI::tbGUIManager::PeekInstance();
        return manager != nullptr ? manager->Shutdown() : 1;
    };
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

    tbManagerHooks& light = slot(tbManagerSlot::Light);
    light.process = [] { return static_cast<tbProcess*>(Light::tbLightManager::GetInstance()); };
    light.initialize = [] { return Light::tbLightManager::GetInstance()->Initialize(); };
    light.update = [] { return Light::tbLightManager::GetInstance()->Update(0); };
    light.render = [] { return Light::tbLightManager::GetInstance()->RenderShadowMap(0); };
    light.reset = [] { return Light::tbLightManager::GetInstance()->Reset(0); };
    light.shutdown = [] { return Light::tbLightManager::GetInstance()->Shutdown(); };

    // The HDR object lives between the light manager's Initialize and Shutdown.
    tbManagerHooks& hdr = slot(tbManagerSlot::HDR);
    hdr.process = [] {
        return static_cast<tbProcess*>(Light::tbLightManager::GetInstance()->GetHDRPlatform());
    };
    hdr.update = [] { return CallHDR(&Light::tbIHDR::Update); };
    hdr.reset = [] { return CallHDR(&Light::tbIHDR::Reset); };
    joins.neighbours.hdrBeginScene = [] { return CallHDR(&Light::tbIHDR::BeginScene); };
    joins.neighbours.hdrRender = [] { return CallHDR(&Light::tbIHDR::Render); };
    joins.neighbours.hdrCreateDeviceObjects = [] { return CallHDR(&Light::tbIHDR::CreateDeviceObjects); };
    joins.neighbours.hdrReleaseDeviceObjects = [] { return CallHDR(&Light::tbIHDR::ReleaseDeviceObjects); };
    joins.neighbours.createShadowTargets = [] {
        return Light::tbLightManager::GetInstance()->CreateShadowTargets();
    };
    joins.neighbours.releaseShadowTargets = [] {
        return Light::tbLightManager::GetInstance()->ReleaseShadowTargets();
    };

    joins.subscribeBetweenManagers = [] {
        Mesh::tbMeshManager* meshes = Mesh::tbMeshManager::GetInstance();
        Light::tbLightManager::GetInstance()->GetShadowCasterEvents().Subscribe(
            Events::kShadowCasterPass, MakeDelegate(meshes, &Mesh::tbMeshManager::RenderShadowCasters),
            static_cast<tbProcess*>(meshes));
        // The trees cast after the meshes.
        ProceduralGardens::tbProceduralGardensManager* vegetation =
            ProceduralGardens::tbProceduralGardensManager::GetInstance();
        Light::tbLightManager::GetInstance()->GetShadowCasterEvents().Subscribe(
            Events::kShadowCasterPass,
            MakeDelegate(vegetation, &ProceduralGardens::tbProceduralGardensManager::RenderShadowCasters),
            static_cast<tbProcess*>(vegetation));
    };

    joins.neighbours.sptUpdate = [] { return SPT::tbSPTManager::GetInstance()->Update(0); };
    joins.neighbours.waterUpdate = [] { return Water::tbWaterManager::GetInstance()->Update(); };
    joins.neighbours.guiPostRender = [] { return GUI::tbGUIManager::GetInstance()->PostRender(0); };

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
        RenderState::LoadLightingConstants(device, *states);
        states->ForceApplyStates();
    };
    return joins;
}

}  // namespace Tamber
