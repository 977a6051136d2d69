/*
 * Assembles a scene inside a world. BuildNewWorld creates the quad tree, environment handler, sun,
 * winds, sounds, terrain, models, radar, placed instances and water, in that order; RebindWorld
 * finds the existing quad tree and terrain by name and repeats only the sounds, models, radar and
 * instances. Models are built before instances because a placement refers to its model by index.
 * The quad tree, sun, winds and radar are queued on the world's event manager, and FinishWorld
 * applies that queue as the last step.
 */
#include <array>
#include <string>
#include <vector>

#include "engine/audio/AudioManager/IAudioManager.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/EventManager/Delegate.h"
#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/World.h"
#include "engine/light/ILightManager.h"
#include "engine/light/Light/ILight.h"
#include "engine/material/MaterialManager/IMaterialManager.h"
#include "engine/proceduralgardens/interfaces/IProceduralGardensManager.h"
#include "engine/project/Project/Project.h"
#include "engine/renderstate/RenderStateManager/IRenderStateManager.h"
#include "engine/spt/QuadTree/IQuadTree.h"
#include "engine/spt/SPTManager/ISPTManager.h"
#include "engine/terrain/Terrain/Terrain.h"
#include "engine/terrain/interfaces/ITerrainManager.h"
#include "engine/terrain/interfaces/ITerrainMeshData.h"
#include "engine/water/Water/IWater.h"
#include "engine/water/WaterManager/IWaterManager.h"

namespace Tamber::Project {
namespace {

namespace pm = platform::math;

// The level's quad tree: four levels over a square of 8120 around the origin.
constexpr const wchar_t* kQuadTreeName = L"QuadTree Level 1";
constexpr int kQuadTreeLevels = 4;
constexpr int kQuadTreeSide = 8120;

// How far out along the light direction the sun stands.
constexpr float kSunDistance = 1000.0f;

constexpr std::array<const wchar_t*, 3> kWindNames = {L"Wind Grass", L"Wind Tree Turbulence",
                                                      L"Wind Tree Bend"};

// These names also serve as keys: RebindWorld finds the terrain by the first, and CreateTerrain is
// given its material by the second. Creating and looking up must keep using the same constants.
constexpr const wchar_t* kTerrainName = L"Terrain";
constexpr const wchar_t* kTerrainMaterialName = L"Terrain Material";
constexpr const wchar_t* kWaterName = L"Water Level 1";

// The terrain material's twelve textures: the record's textures 3, 4, 6, 11
// and 12 in their places, 3 and 4 again at 7 and 8, the neutral texture in
// the places the terrain's shaders leave unread (0 in this table).
constexpr std::array<int, 12> kTerrainMaterialTextures = {0, 0, 3, 4, 0, 6, 3, 4, 0, 0, 11, 12};
constexpr const wchar_t* kNeutralTexture = L"Textures/dummy.dds";

// Requires a world object that is also a tbEventManager, since the result of the cast is
// dereferenced directly.
tbEventManager& WorldEvents(tbIWorld* world) {
    return *dynamic_cast<tbEventManager*>(world);
}

std::vector<std::wstring> TerrainMaterialTextures(const tbTerrainRecord& terrain) {
    std::vector<std::wstring> textures;
    textures.reserve(kTerrainMaterialTextures.size());
    for (const int number : kTerrainMaterialTextures) {
        // Table numbers start at one because 0 marks the neutral texture: 3 reads
        // terrain.textures[2] and 12 reads terrain.textures[11], so the record must hold at least
        // twelve entries.
        textures.emplace_back(number == 0 ? std::wstring(kNeutralTexture)
                                          : terrain.textures[static_cast<std::size_t>(number - 1)]);
    }
    return textures;
}

// Every frame, before the world draws, the render states take the scene's
// light and fog.
void SubscribeEnvironment(tbEventManager& events, const tbSceneRecord& scene) {
    auto* states = RenderState::tbIRenderStateManager::GetInstance();
    // Converted to the interface type before it becomes an integer, because the integer carries no
    // type and a base part can lie at a different address from the whole record. The record must
    // outlive the subscription.
    const RenderState::tbIEnvironmentSource* source = &scene;
    events.Subscribe(Events::kRender,
                     MakeDelegate(states, &RenderState::tbIRenderStateManager::LoadEnvironment),
                     dynamic_cast<tbIProcess*>(states), reinterpret_cast<std::uintptr_t>(source));
}

void BuildSun(tbEventManager& events, const RenderState::tbEnvironmentRecord& environment) {
    const float* colour = environment.lightColor;
    Light::tbIDirectional* sun = Light::tbILightManager::GetInstance()->CreateDirectional(
        L"Sun", colour[0], colour[1], colour[2], 1.0f, 0, nullptr);
    if (sun == nullptr) {
        return;
    }
    const float* light = environment.lightDirection;
    // One vector serves as both place and direction. A light direction of (0, 0, 1) puts the sun
    // at (0, 0, 1000) and is set as the direction unscaled; the distance is 1000 only when the
    // vector has unit length.
    const pm::Vec3 position{light[0], light[1], light[2]};
    tbInstance* instance = sun->CreateInstance(
        L"Sun Instance", {position.x * kSunDistance, position.y * kSunDistance, position.z * kSunDistance},
        {1.0f, 1.0f, 1.0f}, {}, 0);
    instance->SetDirection(position);
    instance->SetUp({0.0f, 0.0f, 1.0f});
    events.QueueRegisterEvents(instance);
}

void QueueWinds(tbEventManager& events) {
    const auto* vegetation = ProceduralGardens::tbIProceduralGardensManager::PeekInstance();
    if (vegetation == nullptr) {
        return;
    }
    for (const wchar_t* name : kWindNames) {
        // A wind that is not found, or is not a process, gives null from the cast and is passed
        // over, so a missing wind does not stop the others.
        if (auto* wind = dynamic_cast<tbIProcess*>(vegetation->FindWind(name))) {
            events.QueueRegisterEvents(wind);
        }
    }
}

// Water is made only when enabled is exactly 1. Its handlers are registered directly with the
// world's event manager, not through the queue that the sun and winds use.
void BuildWater(tbEventManager& events, tbScene& scene) {
    Water::tbWaterRecord& record = scene.water.values;
    if (record.enabled != 1) {
        return;
    }
    Water::tbIWater* water =
        Water::tbIWaterManager::GetInstance()->CreateWater(kWaterName, &record, 0, nullptr);
    if (auto* process = dynamic_cast<tbIProcess*>(water)) {
        process->RegisterEvents(&events);
    }
}

}  // namespace

// The quad tree comes first because BuildTerrain inserts its patches into it and BuildInstances
// takes it as well. The terrain may come back null and is passed on that way. The environment
// handler keeps the address of the scene's record, so the scene must live as long as the world can
// still fire that handler.
int tbProject::BuildNewWorld(tbIWorld* world, tbScene& scene) {
    tbEventManager& events = WorldEvents(world);
    tbIQuadTree* quadTree = tbISPTManager::GetInstance()->CreateQuadTree(
        kQuadTreeName, kQuadTreeLevels, kQuadTreeSide, kQuadTreeSide, nullptr, 0, nullptr);
    events.QueueRegisterEvents(dynamic_cast<tbIProcess*>(quadTree));
    SubscribeEnvironment(events, scene.record);
    BuildSun(events, scene.environment.values);
    QueueWinds(events);
    BuildSounds(scene);
    Terrain::tbITerrain* terrain = BuildTerrain(scene, *quadTree);
    BuildModels(scene);
    BuildRadar(scene);
    BuildInstances(events, scene, quadTree, terrain);
    BuildWater(events, scene);
    FinishWorld(events);
    return 1;
}

// For a world that BuildNewWorld has already filled. The environment, sun, winds and water are not
// set up again, so their handlers are not added to the world a second time.
int tbProject::RebindWorld(tbIWorld* world, tbScene& scene) {
    tbEventManager& events = WorldEvents(world);
    tbIQuadTree* quadTree = tbISPTManager::GetInstance()->FindQuadTree(kQuadTreeName);
    BuildSounds(scene);
    Terrain::tbITerrainManager* terrains = Terrain::tbITerrainManager::PeekInstance();
    Terrain::tbITerrain* terrain = terrains != nullptr ? terrains->FindTerrain(kTerrainName) : nullptr;
    BuildModels(scene);
    BuildRadar(scene);
    BuildInstances(events, scene, quadTree, terrain);
    FinishWorld(events);
    return 1;
}

void tbProject::BuildInstances(tbEventManager& events, tbScene& scene, tbIQuadTree* quadTree,
                               Terrain::tbITerrain* terrain) {
    for (tbPlacementRecord& placement : scene.placements) {
        BuildInstance(events, placement.modelIndex, placement, scene, quadTree, terrain, nullptr, nullptr,
                      nullptr);
    }
}

// The radar instance is queued only when this project created the radar. Applying the queue has to
// come after everything else, so that all that was queued during the build takes effect together.
void tbProject::FinishWorld(tbEventManager& events) const {
    if (m_RadarMadeHere && m_RadarInstance != nullptr) {
        events.QueueRegisterEvents(m_RadarInstance);
    }
    events.Fire(Events::kApplyQueued);
}

// Names come from scene.record.sounds and data from scene.sounds at the same index, so the record
// list must be at least as long as the data list. Without an audio manager the loop never runs and
// the result is still 1.
int tbProject::BuildSounds(const tbScene& scene) {
    Audio::tbIAudioManager* audio = Audio::tbIAudioManager::PeekInstance();
    for (std::size_t i = 0; i < scene.sounds.size() && audio != nullptr; ++i) {
        RedrawLoadingScreen();
        const std::wstring& name = scene.record.sounds[i].name;
        audio->CreateSound(name, name, scene.sounds[i].data(), 0, nullptr);
    }
    return 1;
}

// The terrain and its material, when the scene names a height map and the
// terrain is not disabled. Its patches go into the quad tree, which culls
// and draws them; on the terrain's own render event the material's set-up
// (subscribed when the terrain was made) comes first, then the mesh data's
// shared state, then the patches.
Terrain::tbITerrain* tbProject::BuildTerrain(const tbScene& scene, tbIQuadTree& quadTree) {
    Terrain::tbITerrainManager* terrains = Terrain::tbITerrainManager::PeekInstance();
    const tbTerrainRecord& record = scene.terrain;
    if (!m_TerrainEnabled || record.maps[0].empty() || terrains == nullptr) {
        return nullptr;
    }
    // Made before the terrain, because CreateTerrain is given the material by name.
    Material::tbIMaterialManager::GetInstance()->CreateMaterial(
        kTerrainMaterialName, TerrainMaterialTextures(record), L"Terrain Vertex Shader",
        L"Terrain Pixel Shader", 0, 1, 0, nullptr);
    Terrain::tbITerrain* terrain = terrains->CreateTerrain(kTerrainName, record.maps[0], kTerrainMaterialName,
                                                           record.maps[1], record.maps[2], 0, nullptr);
    // A terrain without groups has no patches to insert and no group 0 to take mesh data from, so
    // it is returned as it was created.
    auto* drawn = dynamic_cast<Terrain::tbTerrain*>(terrain);
    if (drawn == nullptr || drawn->GetGroupCount() == 0) {
        return terrain;
    }
    std::vector<tbInstance*> patches;
    drawn->CreateInstance({}, {}, patches);
    for (tbInstance* patch : patches) {
        quadTree.InsertNode(patch);
    }
    // This must stay ahead of SubscribeRender: with the two calls swapped, the patches would draw
    // before the mesh data had set the state they share.
    dynamic_cast<tbIProcess*>(drawn->GetGroup(0)->GetMeshData())->RegisterEvents(drawn);
    drawn->SubscribeRender(drawn, 0);
    // Applies the queue of the terrain's own event manager; the world's queue is separate and
    // waits for FinishWorld.
    drawn->Fire(Events::kApplyQueued);
    return terrain;
}

}  // namespace Tamber::Project
