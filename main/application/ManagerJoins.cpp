#include "engine/audio/AudioManager/AudioManagerPlatform.h"
#include "engine/camera/CameraFlyThrough/FlyThroughInput.h"
#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/core/FileManager/FileManager.h"
#include "engine/core/Statistics/StatisticsManager.h"
#include "engine/framework/FrameworkManager/FrameworkManagerPlatform.h"
#include "engine/gui/GUIManager/GUIManager.h"
#include "engine/input/InputManager/InputManagerPlatform.h"
#include "engine/input/InputManager/InputState.h"
#include "engine/light/HDR/HDRPlatform.h"
#include "engine/light/LightManager/LightManagerPlatform.h"
#include "engine/material/MaterialManager/MaterialManager.h"
#include "engine/material/Texture/ControllerPresence.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/particle/ParticleManager/ParticleManager.h"
#include "engine/physics/PhysicsManager/PhysicsManagerPlatform.h"
#include "engine/proceduralgardens/ProceduralGardensManager/ProceduralGardensManager.h"
#include "engine/project/ProjectManager/ProjectManager.h"
#include "engine/renderstate/RenderStateManager/RenderStateManagerPlatform.h"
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

// The water's passes draw what the terrain and then the meshes drew this frame.
void SubscribeWaterPasses() {
    tbEventManager& passes = Water::tbWaterManager::GetInstance()->GetPassEvents();
    Terrain::tbTerrainManager* terrain = Terrain::tbTerrainManager::GetInstance();
    Mesh::tbMeshManager* meshes = Mesh::tbMeshManager::GetInstance();
    passes.Subscribe(Events::kWaterReflectionPass,
                     MakeDelegate(terrain, &Terrain::tbTerrainManager::RenderReflection), terrain);
    passes.Subscribe(Events::kWaterRefractionPass,
                     MakeDelegate(terrain, &Terrain::tbTerrainManager::RenderRefraction), terrain);
    passes.Subscribe(Events::kWaterReflectionPass,
                     MakeDelegate(meshes, &Mesh::tbMeshManager::RenderReflection), meshes);
    passes.Subscribe(Events::kWaterRefractionPass,
                     MakeDelegate(meshes, &Mesh::tbMeshManager::RenderRefraction), meshes);
}

// The frame time the framework hands its callbacks: under -constantframetime
// the constant one, so that the eye's adaptation does not follow the wall clock.
float FrameworkElapsedTime() {
    const auto* manager =
        static_cast<Framework::tbFrameworkManagerPlatform*>(Framework::tbFrameworkManager::GetInstance());
    const platform::framework::Framework* framework = manager->GetFramework();
    return framework != nullptr ? framework->GetElapsedTime() : 0.0f;
}

bool IsGameControllerPresent() {
    const Input::tbInputManager* input = Input::tbInputManager::PeekInstance();
    return input != nullptr && input->IsJoystickPresent() == 1;
}

}  // namespace

// The one place where a manager joins the application, which creates and
// owns every manager through these rows. To add one:
// - give it a tbManagerSlot and place the slot in kInitializeOrder,
//   kShutdownOrder and the kManagerSubscriptions it needs (ManagerTable.h);
// - fill its slot here: StandardManagerHooks<tbIts, tbItsConcrete>() for a
//   manager with the usual Initialize/Update/Render/Reset/Shutdown, or
//   hooks of its own (the light manager below); `create` makes and
//   registers it, so that its GetInstance answers from start-up to just
//   after its shutdown;
// - a core manager the root drives takes a tbCoreManager slot instead
//   (CoreManagerJoin below), its subscription being its RegisterEvents.
// What the frame render, the device callbacks and the application call in a
// manager joins here too.
tbApplicationJoins DefaultApplicationJoins() {
    tbApplicationJoins joins;
    auto core = [&joins](tbCoreManager id) -> tbCoreManagerJoin& {
        return joins.coreManagers[static_cast<std::size_t>(id)];
    };
    core(tbCoreManager::Statistics) = CoreManagerJoin<Statistics::tbStatisticsManager>();
    core(tbCoreManager::Camera) = CoreManagerJoin<Camera::tbCameraManager>();
    core(tbCoreManager::RenderState) =
        CoreManagerJoin<RenderState::tbRenderStateManager, RenderState::tbRenderStateManagerPlatform>();
    core(tbCoreManager::File) = CoreManagerJoin<File::tbFileManager, File::tbFileManagerPlatform>();

    tbManagerTable& managers = joins.managers;
    auto slot = [&managers](tbManagerSlot id) -> tbManagerHooks& {
        return managers[static_cast<std::size_t>(id)];
    };
    tbManagerHooks& input = slot(tbManagerSlot::Input);
    input = StandardManagerHooks<Input::tbInputManager, Input::tbInputManagerPlatform>();
    input.initialize = [] {
        Camera::SetFlyThroughInputSource(ReadInputForFlyThrough);
        Material::SetControllerPresenceQuery(IsGameControllerPresent);
        return Input::tbInputManager::GetInstance()->Initialize();
    };
    slot(tbManagerSlot::Physics) =
        StandardManagerHooks<Physics::tbPhysicsManager, Physics::tbPhysicsManagerPlatform>();
    slot(tbManagerSlot::SPT) = StandardManagerHooks<SPT::tbSPTManager>();
    slot(tbManagerSlot::Material) = StandardManagerHooks<Material::tbMaterialManager>();
    slot(tbManagerSlot::Spline) = StandardManagerHooks<tbSplineManager>();
    slot(tbManagerSlot::Mesh) = StandardManagerHooks<Mesh::tbMeshManager>();
    // Registered as its interface, through which the meshes reach it.
    slot(tbManagerSlot::ProceduralGardens) =
        StandardManagerHooks<ProceduralGardens::tbProceduralGardensManager>();
    slot(tbManagerSlot::ProceduralGardens).create =
        ManagerCreator<ProceduralGardens::tbIProceduralGardensManager,
                       ProceduralGardens::tbProceduralGardensManager>();
    slot(tbManagerSlot::Terrain) = StandardManagerHooks<Terrain::tbTerrainManager>();
    // The project manager initialises through Init.
    tbManagerHooks& project = slot(tbManagerSlot::Project);
    project.create = ManagerCreator<Project::tbProjectManager>();
    project.process = [] { return static_cast<tbProcess*>(Project::tbProjectManager::GetInstance()); };
    project.initialize = [] { return Project::tbProjectManager::GetInstance()->Init(); };
    project.update = [] { return Project::tbProjectManager::GetInstance()->Update(0); };
    project.render = [] { return Project::tbProjectManager::GetInstance()->Render(0); };
    project.reset = [] { return Project::tbProjectManager::GetInstance()->Reset(0); };
    project.shutdown = [] { return Project::tbProjectManager::GetInstance()->Shutdown(); };
    // The GUI manager initialises through Init.
    tbManagerHooks& gui = slot(tbManagerSlot::GUI);
    gui.create = ManagerCreator<GUI::tbGUIManager>();
    gui.process = [] { return static_cast<tbProcess*>(GUI::tbGUIManager::GetInstance()); };
    gui.initialize = [] { return GUI::tbGUIManager::GetInstance()->Init(); };
    gui.update = [] { return GUI::tbGUIManager::GetInstance()->Update(0); };
    gui.render = [] { return GUI::tbGUIManager::GetInstance()->Render(0); };
    gui.reset = [] { return GUI::tbGUIManager::GetInstance()->Reset(); };
    gui.shutdown = [] { return GUI::tbGUIManager::GetInstance()->Shutdown(); };
    slot(tbManagerSlot::Water) = StandardManagerHooks<Water::tbWaterManager>();
    slot(tbManagerSlot::Particle) = StandardManagerHooks<Particle::tbParticleManager>();
    slot(tbManagerSlot::Audio) = StandardManagerHooks<Audio::tbAudioManager, Audio::tbAudioManagerPlatform>();

    // The root initialises, resets and shuts the statistics manager down;
    // the application only subscribes its render.
    tbManagerHooks& statistics = slot(tbManagerSlot::Statistics);
    statistics.process = [] {
        return static_cast<tbProcess*>(Statistics::tbStatisticsManager::GetInstance());
    };
    statistics.render = [] { return Statistics::tbStatisticsManager::GetInstance()->Render(0); };

    tbManagerHooks& light = slot(tbManagerSlot::Light);
    light.create = ManagerCreator<Light::tbLightManager, Light::tbLightManagerPlatform>();
    light.process = [] { return static_cast<tbProcess*>(Light::tbLightManager::GetInstance()); };
    light.initialize = [] {
        Light::tbLightManager* lights = Light::tbLightManager::GetInstance();
        const int initialized = lights->Initialize();
        lights->GetHDRPlatform()->SetElapsedTimeSource(FrameworkElapsedTime);
        return initialized;
    };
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
        SubscribeWaterPasses();
    };

    joins.neighbours.sptUpdate = [] { return SPT::tbSPTManager::GetInstance()->Update(0); };
    joins.neighbours.waterUpdate = [] { return Water::tbWaterManager::GetInstance()->Update(0); };
    joins.neighbours.guiPostRender = [] { return GUI::tbGUIManager::GetInstance()->PostRender(0); };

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
