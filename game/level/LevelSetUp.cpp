#include "game/level/LevelSetUp.h"

#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/ICameraManager.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/Helpers/FatalError.h"
#include "engine/core/Process/World.h"
#include "engine/core/Root/Tamber.h"
#include "engine/material/MaterialDescription/MaterialDescription.h"
#include "engine/material/MaterialManager/IMaterialManager.h"
#include "engine/mesh/Mesh/ProjectModel.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "engine/project/Project/IProject.h"
#include "engine/project/ProjectManager/IProjectManager.h"
#include "engine/spt/QuadTree/IQuadTree.h"
#include "engine/spt/SPTManager/ISPTManager.h"
#include "engine/terrain/interfaces/ITerrainManager.h"
#include "engine/terrain/interfaces/TerrainHeightScale.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/level/LevelResources.h"
#include "game/level/LevelSounds.h"
#include "game/level/SkyBox.h"
#include "game/level/TrackSetUp.h"
#include "game/level/layout/Stage.h"

namespace Tamber {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kCameraFieldOfView = kPi / 3.0f;
constexpr float kCameraAspect = 4.0f / 3.0f;

// The level's quad tree: four levels over a square of 8120 feet around the origin.
constexpr int kQuadTreeLevels = 4;
constexpr int kQuadTreeSide = 8120;

// The ground plane stands at the flat ground's height and answers the ground
// picks (kind 1) of the support placement.
constexpr float kGroundPlaneHeight = 60.0f;
constexpr int kGroundPickKind = 1;

// FreeRide opens every level.
constexpr std::int32_t kFreeRideLevel = 21;

// What a level's run is measured against until the objectives set it.
constexpr float kStandInParSpeed = 50.0f;
constexpr float kStandInTimeLimit = 300.0f;

// The layout table of level n (from 1); slot 0's table is 237.
int LayoutTableOfLevel(std::int32_t level) {
    return level == 1 ? 236 : 236 + level;
}

// Until the objective set-up builds the level from its table, the level
// takes only the table's time limit; a level without a table keeps the
// stand-in's.
void ReadLevelTimeLimit(tbGame& game) {
    std::vector<std::unique_ptr<tbStage>> rows;
    bool startFlag = false;
    int launchSpeed = 0;
    int timeLimit = 0;
    int stars[3] = {};
    if (tbGame::ReadStageLayout(L"", rows, startFlag, launchSpeed, timeLimit, stars[0], stars[1], stars[2],
                                LayoutTableOfLevel(g_LevelIndex)) == 1 &&
        timeLimit > 0) {
        game.m_TimeLimit = static_cast<float>(timeLimit);
    }
}

std::wstring ArgumentAt(const tbGame& game, std::size_t index) {
    return index < game.m_ArgumentList.size() ? game.m_ArgumentList[index] : std::wstring();
}

void ResetRunGlobals() {
    g_LevelSounds.clear();
    g_LevelIndex = 1;
    g_UnlockedLevels = 1;
    g_SuppressScoring = 0;
    g_GameMode = kModeCampaign;
}

// "Camera 1" flies through the park and is the active camera; "Camera 2" is
// the one a run rides with.
void CreateCameras(tbGame& game) {
    tbICameraManager* cameras = tbICameraManager::GetInstance();
    game.m_FreeCamera = cameras->CreateCameraFlyThrough(L"Camera 1", {-150.0f, 100.0f, -40.0f},
                                                        {kPi / 2.0f, kPi / 8.0f, 0.0f}, 1.0f, 3400.0f,
                                                        kCameraFieldOfView, kCameraAspect, 0, nullptr);
    game.m_RideCamera = cameras->CreateCamera(L"Camera 2", {0.0f, 20.0f, -100.0f}, {}, 1.0f, 11400.0f,
                                              kCameraFieldOfView, kCameraAspect, 0, nullptr);
    cameras->SetActiveCamera(game.m_FreeCamera);
}

// A session without the project manager (the game's own tests of track
// and train) has no park: the stand-in world, quad tree and flat ground
// plane stand in for it.
void CreateFlatWorld(tbGame& game) {
    Tamber* root = Tamber::GetInstance();
    game.m_World = dynamic_cast<tbEventManager*>(root->CreateWorld(L"World 1"));
    game.m_QuadTree = tbISPTManager::GetInstance()->CreateQuadTree(
        L"QuadTree Level 1", kQuadTreeLevels, kQuadTreeSide, kQuadTreeSide, nullptr, 0, nullptr);
    // The tree culls, draws and answers picks with the world's events.
    game.m_World->QueueRegisterEvents(dynamic_cast<tbIProcess*>(game.m_QuadTree));
}

constexpr const wchar_t* kGroundPlaneFile = L"Models\\GroundPlane.stm";

// The ground plane's model: its one part keeps its triangles for picking.
// Meshes keep a pointer to their model, so it lives as long as the program.
const tbProjectModel& GroundPlaneModel() {
    static const tbProjectModel model = [] {
        constexpr float kKeepForPicking = 105.0f;
        tbProjectModel made;
        made.parts.push_back({kGroundPlaneFile, {}, kKeepForPicking});
        return made;
    }();
    return model;
}

void CreateGroundPlane(const tbGame& game) {
    Material::tbIMaterialManager::GetInstance()->CreateSimpleMaterial(
        L"Ground Plane Material", L"Textures\\Ground.dds", L"Unlit Vertex Shader", L"Unlit Pixel Shader", 0,
        0, 0, nullptr);
    tbIStaticMesh* mesh = tbIMeshManager::GetInstance()->CreateStaticMesh(
        L"Ground Plane", kGroundPlaneFile, L"Ground Plane Material", &GroundPlaneModel(), 0, nullptr);
    tbInstance* ground = mesh->CreateInstance(L"Ground Plane Instance", {0.0f, kGroundPlaneHeight, 0.0f},
                                              {1.0f, 1.0f, 1.0f}, {}, 0);
    ground->SetPickKind(kGroundPickKind);
    game.m_QuadTree->InsertNode(ground);
}

// The station's platform beside the first opening piece, where the train
// waits at the start of a run: its deck level with the cars' floors, its
// kerb along the track.
void CreateStationPlatform(const tbGame& game) {
    constexpr const wchar_t* kPlatformFile = L"Models\\TSInconc.stm";
    const platform::math::Vec3 kPlatformCentre{8.0f, 82.0f, 57.5f};
    Material::tbIMaterialManager::GetInstance()->CreateMaterialFromDescription(
        L"Station Platform Material",
        Material::tbMaterialDescription(L"Textures\\StationConcrete.tga", L"Textures\\blank_normal.tga",
                                        L"Bumped Vertex Shader", L"Bumped Pixel Shader"),
        0, 1, 0, nullptr);
    tbIStaticMesh* mesh = tbIMeshManager::GetInstance()->CreateStaticMesh(
        L"Station Platform", kPlatformFile, L"Station Platform Material", nullptr, 0, nullptr);
    game.m_QuadTree->InsertNode(
        mesh->CreateInstance(L"Station Platform Instance", kPlatformCentre, {1.0f, 1.0f, 1.0f}, {}, 0));
}

// The park's heights are the height map's bytes times this.
float TerrainHeightScaleOf(const std::wstring& levelFolder) {
    return levelFolder == L"Level1" || levelFolder == L"Tropical" ? 1.5f : 1.0f;
}

// The park as the level set-up loads it: the "Game Level" project (its
// vegetation disabled) builds "World 1" with the quad tree, the terrain,
// the lake and the station with its props; the "Terrain" project then adds
// its trees and grass to that world. The track, the train and the supports
// stand on the terrain from then on.
void BuildPark(tbGame& game, Project::tbIProjectManager& projects) {
    constexpr const wchar_t* kWorldName = L"World 1";
    constexpr const wchar_t* kSecondName = L"World #1";
    Terrain::TerrainHeightScale = TerrainHeightScaleOf(game.m_LevelFolder);
    const std::wstring levelFile = game.m_LevelFolder + L"/Base.ttl";
    Project::tbIProject* level = projects.CreateProject(L"Game Level", levelFile, nullptr, 0, nullptr);
    if (game.m_LevelFolder != L"Tropical") {
        level->DisableVegetation();
    }
    game.m_World = dynamic_cast<tbEventManager*>(level->BuildWorld(kWorldName, kSecondName));
    game.m_QuadTree = tbISPTManager::GetInstance()->FindQuadTree(L"QuadTree Level 1");
    if (game.m_QuadTree == nullptr) {
        ShowFatalError(L"The level's scene project \"" + levelFile + L"\" built no quad tree");
    }
    const wchar_t* terrainFile =
        game.m_LevelFolder == L"Kids" ? L"Misc/TerrainKids.ttl" : L"Misc/Terrain1.ttl";
    projects.CreateProject(L"Terrain", terrainFile, nullptr, 0, nullptr)->BuildWorld(kWorldName, kSecondName);
    Terrain::tbITerrainManager* terrains = Terrain::tbITerrainManager::PeekInstance();
    game.m_Terrain = terrains != nullptr ? terrains->FindTerrain(L"Terrain") : nullptr;
}

void CreateLevelWorld(tbGame& game) {
    if (Project::tbIProjectManager* projects = Project::tbIProjectManager::PeekInstance()) {
        BuildPark(game, *projects);
        return;
    }
    CreateFlatWorld(game);
    CreateGroundPlane(game);
    CreateStationPlatform(game);
}

// The popups show the set-up's stereo values until a key changes them; the
// values themselves are the root's.
void SetUpStereo(tbGame& game) {
    constexpr float kEyeSeparation = 0.2f;
    constexpr float kConvergence = 10.0f;
    constexpr float kEyeShownScale = 200.0f;
    game.m_StereoEyeSeparationShown = static_cast<int>(kEyeSeparation * kEyeShownScale);
    game.m_StereoConvergenceShown = static_cast<int>(kConvergence);
    const Tamber* root = Tamber::GetInstance();
    game.m_StereoEyeSeparation = root->GetStereoParamB();
    game.m_StereoConvergence = root->GetStereoParamA();
}

}  // namespace

std::int32_t GameModeOf(std::wstring_view name) {
    if (name == L"Campaign") {
        return kModeCampaign;
    }
    if (name == L"Racing") {
        return kModeRacing;
    }
    if (name == L"FreeRide") {
        return kModeFreeRide;
    }
    return kModeEditor;
}

void SetTrackLimits(std::int32_t mode) {
    const bool scored = mode == kModeCampaign || mode == kModeRacing;
    g_MaxTrackPieces = scored ? 30000 : 10000;
    g_MaxSupportPieces = scored ? 10000 : 200;
}

// The level as far as its parts exist: the mode and folder, the cameras, the
// park's world with its quad tree and terrain, the track and the train.
int tbGame::InitLevel() {
    ResetRunGlobals();
    g_GameMode = GameModeOf(ArgumentAt(*this, 1));
    m_DetailLevel = 4;
    m_UseEnvironmentMaps = true;
    m_UseLensFlares = true;
    m_UseAnimatedChain = true;
    m_MenuFolder = L"GameMenu/";
    m_LevelFolder = ArgumentAt(*this, 0);
    g_LevelIndex = g_GameMode == kModeFreeRide ? kFreeRideLevel : 1;
    g_UnlockedLevels = g_LevelIndex;
    CreateCameras(*this);
    CreateResourceTextures();
    CreateLevelWorld(*this);
    Tamber::GetInstance()->SetClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    CreateSkyBox(*this);
    CreateSupportBlocker();
    if (m_LevelFolder == L"Kids") {
        PlaceKidsStationProps(*this);
        CreateTokenGemGlowMaterials();
    }
    CreateDestructibleObjective();
    m_ParSpeed = kStandInParSpeed;
    m_TimeLimit = kStandInTimeLimit;
    ReadLevelTimeLimit(*this);
    SetTrackLimits(g_GameMode);
    if (m_DetailLevel != 0) {
        MakeSteelTrainDesc();
    } else {
        MakeSteelTrainDescLowPoly();
    }
    CreateTrackModel(*this);
    BuildTrain();
    CreateGliderController();
    LayOpeningPieces(*this);
    CreateCameraControllers();
    if (IsRidingMode(g_GameMode)) {
        // The riding modes start their first run behind the train.
        m_DefaultCameraMode = 2;
        ResetTrainState();
    }
    CreateLevelSounds(*this);
    SetUpStereo(*this);
    StartOrStopLevelMusic(*this);
    CreateStaticShadow(*this);
    return 1;
}

}  // namespace Tamber
