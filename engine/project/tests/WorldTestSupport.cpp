/*
 * Sets up the managers a world build reaches, and makes the scene files fed to it. WorldManagers
 * brings the managers up in its constructor and shuts them down in its destructor; WorldSession
 * puts them over a scratch data root and adds writing files and creating projects. The free
 * functions fill scenes in memory, partly by writing fields at byte offsets into record images,
 * and a test then passes the result to WorldSession::Write or ReadBack.
 */
#include "engine/project/tests/WorldTestSupport.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioManager/AudioManager.h"
#include "engine/audio/AudioManager/AudioManagerPlatform.h"
#include "engine/core/Process/Creator.h"
#include "engine/core/Process/World.h"
#include "engine/core/Root/TamberPlatform.h"
#include "engine/gui/GUIManager/GUIManager.h"
#include "engine/input/InputManager/InputManager.h"
#include "engine/light/LightManager/LightManager.h"
#include "engine/light/LightManager/LightManagerPlatform.h"
#include "engine/material/MaterialManager/MaterialManager.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/particle/ParticleManager/ParticleManager.h"
#include "engine/physics/PhysicsManager/PhysicsManager.h"
#include "engine/physics/PhysicsManager/PhysicsManagerPlatform.h"
#include "engine/proceduralgardens/ProceduralGardensManager/ProceduralGardensManager.h"
#include "engine/project/ProjectManager/ProjectManager.h"
#include "engine/project/SceneFile/SceneRecordImages.h"
#include "engine/project/tests/SceneFileTestSupport.h"
#include "engine/spt/SPTManager/SPTManager.h"
#include "engine/terrain/TerrainManager/TerrainManager.h"
#include "engine/testing/NoDeviceInput.h"
#include "engine/water/WaterManager/WaterManager.h"
#include "platform/audio/Device.h"
#include "platform/os/Files.h"
#include "platform/os/LittleEndian.h"
#include "platform/os/Log.h"
#include "platform/os/Paths.h"

namespace project_test {

namespace P = Tamber::Project;

namespace {

// The audio manager on the null device, making no sound of a wave file the
// data root does not hold (where the program's manager stops with a fatal
// error), as a sound made deferred is not there yet either.
class tbAudioWithoutMissingFiles : public Tamber::Audio::tbAudioManagerPlatform {
public:
    Tamber::Audio::tbISound* CreateSound(std::wstring name, std::wstring waveFile, const void* sceneRecord,
                                         int deferred, Tamber::tbIEventManager* eventManager) override {
        // The path is tested for being resolvable before the disk is asked, and waveFile is still
        // needed here, so it is moved from only in the call below.
        const platform::os::PathResult path = platform::os::ResolveDataPath(waveFile);
        if (!path.ok || !std::filesystem::exists(path.path)) {
            return nullptr;
        }
        return tbAudioManagerPlatform::CreateSound(std::move(name), std::move(waveFile), sceneRecord,
                                                   deferred, eventManager);
    }
};

}  // namespace

// The order of the steps counts: the rendering core and the root on its recording device come
// first, the projects last. Where Create is given two types, the first is the one whose
// GetInstance finds the manager, the second the class that is really made.
WorldManagers::WorldManagers() {
    // Warnings logged once per key would otherwise stay silent here if an earlier test in the same
    // process had already raised them.
    platform::os::ResetWarningsForTests();
    m_Managers.WithRenderingCore();
    Tamber::TamberInitDirectX(&m_Device, nullptr, 640, 480, 0);
    // Lets the root make a tbWorld from its type name.
    Tamber::Tamber::GetInstance()->RegisterCreator(
        L"tbWorld", std::make_unique<Tamber::tbProcessCreator<Tamber::tbWorld>>());
    m_Managers.Create<Tamber::Material::tbMaterialManager>()->Initialize();
    m_Managers.Create<Tamber::Mesh::tbMeshManager>()->Initialize();
    m_Managers.Create<Tamber::SPT::tbSPTManager>()->Initialize();
    m_Managers.Create<Tamber::Light::tbLightManager, Tamber::Light::tbLightManagerPlatform>()->Initialize();
    m_Managers
        .Create<Tamber::ProceduralGardens::tbIProceduralGardensManager,
                Tamber::ProceduralGardens::tbProceduralGardensManager>()
        ->Initialize();
    m_Managers.Create<Tamber::Terrain::tbTerrainManager>()->Initialize();
    m_Managers.Create<Tamber::Water::tbWaterManager>()->Initialize();
    m_Managers.Create<Tamber::GUI::tbGUIManager>()->Init();
    m_Managers.Create<Tamber::Physics::tbPhysicsManager, Tamber::Physics::tbPhysicsManagerPlatform>()
        ->Initialize();
    m_Managers.Create<Tamber::Particle::tbParticleManager>()->Initialize();
    m_Managers.Create<Tamber::Input::tbInputManager, Tamber::Testing::tbNoDeviceInputManager>()->Initialize();
    // Has to precede the audio manager's Initialize, so that the manager finds the null device and
    // opens no sound hardware.
    platform::audio::SetDeviceFactory(platform::audio::MakeNullDevice);
    m_Managers.Create<Tamber::Audio::tbAudioManager, tbAudioWithoutMissingFiles>()->Initialize();
    m_Managers.Create<P::tbProjectManager>()->Init();
}

// Runs from the projects back to the root, so that users go before what they use. It is not an
// exact mirror of the constructor: the lights are shut down before the vegetation although they
// were made before it.
WorldManagers::~WorldManagers() {
    P::tbProjectManager::GetInstance()->Shutdown();
    Tamber::Audio::tbAudioManager::GetInstance()->Shutdown();
    // The factory is global to the process, so it is emptied again for whatever runs next, but
    // only once the audio manager has shut down.
    platform::audio::SetDeviceFactory({});
    Tamber::Input::tbInputManager::GetInstance()->Shutdown();
    Tamber::Particle::tbParticleManager::GetInstance()->Shutdown();
    Tamber::Physics::tbPhysicsManager::GetInstance()->Shutdown();
    Tamber::Water::tbWaterManager::GetInstance()->Shutdown();
    Tamber::Terrain::tbTerrainManager::GetInstance()->Shutdown();
    Tamber::Light::tbLightManager::GetInstance()->Shutdown();
    Tamber::ProceduralGardens::tbIProceduralGardensManager::GetInstance()->Shutdown();
    Tamber::SPT::tbSPTManager::GetInstance()->Shutdown();
    Tamber::Mesh::tbMeshManager::GetInstance()->Shutdown();
    Tamber::Material::tbMaterialManager::GetInstance()->Shutdown();
    Tamber::Tamber::GetInstance()->Shutdown();
}

// m_Data is declared before m_Managers, so the files are in place before the first manager
// initialises and remain until the last has shut down.
WorldSession::WorldSession()
    : m_Data("project-world",
             {"Resources", "Shaders", "Effects", "Media", "Textures", "Models", "Common", "Level1", "Misc"}) {
}

// A failed ASSERT_TRUE leaves this helper only; the calling test is marked as failed but runs on.
void WorldSession::Write(const std::string& name, const P::tbSceneFile& file) const {
    std::string error;
    ASSERT_TRUE(platform::os::WriteFileAtomically(m_Data.Root() / name, Bytes(file), error)) << error;
}

// Null when no project is made or when the result is not a tbProject.
P::tbProject* WorldSession::Create(const std::wstring& name, const std::wstring& file) const {
    return dynamic_cast<P::tbProject*>(
        P::tbProjectManager::GetInstance()->CreateProject(name, file, nullptr, 0, nullptr));
}

// Appends one model with exactly one material layer and one mesh for each name in spec.meshes. The
// children are indices of models in the scene, four bytes apart, so the third one lies at
// kModelChildIndices + 8.
void AddModel(P::tbScene& scene, const ModelSpec& spec) {
    P::tbModelImages& model = scene.models.emplace_back();
    P::PutWideName(model.image, 0, P::kModelNameField, spec.name);
    P::PutI32(model.image, P::kModelKind, spec.kind);
    P::PutI32(model.image, 784, spec.scatter);
    P::PutI32(model.image, P::kModelTreeIndex, spec.tree);
    P::PutI32(model.image, P::kModelChildCount, static_cast<std::int32_t>(spec.children.size()));
    for (std::size_t c = 0; c < spec.children.size(); ++c) {
        P::PutI32(model.image, P::kModelChildIndices + 4 * c, spec.children[c]);
    }
    P::tbImage& layer = model.layers.emplace_back(P::RecordSize::kMaterialLayer);
    P::PutI32(layer, 0, spec.shaderType);
    // Every slot is written, the unused ones with -1, since 0 is itself a texture index. With
    // textures {4, 7}, slots 0 and 1 hold 4 and 7 and the rest hold -1.
    for (int t = 0; t < P::kLayerTextureCount; ++t) {
        const auto slot = static_cast<std::size_t>(t);
        P::PutI32(layer, P::kLayerTextures + 4 * slot,
                  slot < spec.textures.size() ? spec.textures[slot] : -1);
    }
    P::PutI32(layer, 40, spec.destBlend);
    for (std::size_t m = 0; m < spec.meshes.size(); ++m) {
        P::tbMeshImages& mesh = model.meshes.emplace_back();
        P::PutWideName(mesh.image, 0, P::kNameField, spec.meshes[m]);
        // The body kind is stored as a float. The list may be shorter than the meshes: three
        // meshes with bodies {2.0f} get 2, 0 and 0.
        platform::os::PutFloat(mesh.image.data() + 100, m < spec.bodies.size() ? spec.bodies[m] : 0.0f);
    }
}

// A texture's index is its place in scene.textures, so the order of these calls decides the
// numbers that ModelSpec::textures has to use.
void AddTexture(P::tbScene& scene, const std::wstring& file, std::int32_t animated) {
    P::tbTextureRecord& texture = scene.textures.emplace_back();
    texture.fileName = file;
    texture.animated = animated;
}

// Turns the file into bytes and parses them again. A parse error is recorded with EXPECT, as
// ASSERT cannot be used in a function that returns a value, so the caller may receive null.
std::unique_ptr<P::tbSceneFile> ReadBack(const P::tbSceneFile& file) {
    std::string error;
    auto read = P::ReadSceneFile(Bytes(file), "Test.ttl", error);
    EXPECT_NE(read, nullptr) << error;
    return read;
}

// Red is the only colour a caller chooses, which lets a test tell two files apart by one number.
std::unique_ptr<P::tbSceneFile> MakeParkFile(float lightRed, std::int32_t water) {
    auto file = MakeEmptyFile(1);
    P::tbScene& scene = *file->scenes[0];
    scene.terrain.maps = {L"Level1\\Terrain\\Height.tga", L"Level1\\Terrain\\Colour.tga",
                          L"Level1\\Terrain\\Mask.tga"};
    scene.terrain.textures.fill(L"Textures\\dummy.dds");
    auto& environment = scene.environment.values;
    // Only the y component is set; the first world build test expects the Sun at a y of 1000 for
    // it.
    environment.lightDirection[1] = 1.0f;
    environment.lightColor[0] = lightRed;
    environment.lightColor[1] = 0.5f;
    environment.lightColor[2] = 0.5f;
    environment.fogStart = 50.0f;
    // The end has to lie beyond 1, or SetFogRange refuses the range and keeps the former one.
    environment.fogEnd = 3000.0f;
    scene.water.values.enabled = water;
    scene.water.values.height = 30.0f;
    return file;
}

}  // namespace project_test
