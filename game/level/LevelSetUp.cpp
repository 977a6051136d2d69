#include "game/level/LevelSetUp.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Element/Instance.h"
#include "engine/core/Helpers/FatalError.h"
#include "engine/core/Process/World.h"
#include "engine/core/Root/Tamber.h"
#include "engine/gui/Menu/IMenu.h"
#include "engine/input/InputManager/IInputManager.h"
#include "engine/input/InputManager/IInputManagerPlatform.h"
#include "engine/material/MaterialDescription/MaterialDescription.h"
#include "engine/material/MaterialManager/IMaterialManager.h"
#include "engine/mesh/Mesh/ProjectModel.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "engine/physics/PhysicsManager/IPhysicsManager.h"
#include "engine/project/Project/IProject.h"
#include "engine/project/ProjectManager/IProjectManager.h"
#include "engine/spt/QuadTree/IQuadTree.h"
#include "engine/spt/SPTManager/ISPTManager.h"
#include "engine/terrain/interfaces/ITerrain.h"
#include "engine/terrain/interfaces/ITerrainManager.h"
#include "engine/terrain/interfaces/TerrainHeightScale.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/level/LevelPlan.h"
#include "game/level/LevelResources.h"
#include "game/level/LevelSounds.h"
#include "game/level/OpeningAnimation.h"
#include "game/level/SkyBox.h"
#include "game/level/TrackSetUp.h"
#include "game/objectives/ObjectiveModel.h"
#include "platform/input/Pointer.h"
#include "platform/os/Log.h"

namespace Tamber {
namespace {

constexpr const wchar_t* kWorldName = L"World 1";
constexpr const wchar_t* kSecondWorldName = L"World #1";
constexpr int kLevelProjectStep = 12;

// The level's quad tree: four levels over a square of 8120 feet around the origin.
constexpr int kQuadTreeLevels = 4;
constexpr int kQuadTreeSide = 8120;

// The ground plane stands at the flat ground's height and answers the ground
// picks (kind 1) of the support placement.
constexpr float kGroundPlaneHeight = 60.0f;
constexpr int kGroundPickKind = 1;

tbLevelSetUpObserver& Observer() {
    static tbLevelSetUpObserver observer;
    return observer;
}

void ResetRunGlobals() {
    g_LevelSounds.clear();
    g_SupportBlockerList.clear();
    g_Radar = nullptr;
    g_LevelIndex = 1;
    g_UnlockedLevels = 1;
    g_RideStarted.fill(0);
    g_SuppressScoring = 0;
    g_GameMode = kModeCampaign;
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

// The world's projects: each is created (drawing the game menu while it
// loads, but for "Terrain"), then binds its scene to "World 1".
Project::tbIProject* BuildProject(const tbGame& game, Project::tbIProjectManager& projects,
                                  const tbPlannedProject& planned, bool keepVegetation) {
    NotifyLevelSetUp(L"project " + planned.name);
    Project::tbIProject* project = projects.CreateProject(
        planned.name, planned.file, planned.loadingMenu ? game.m_GameMenu : nullptr, 0, nullptr);
    if (!keepVegetation) {
        project->DisableVegetation();
    }
    project->BuildWorld(kWorldName, kSecondWorldName);
    NotifyLevelSetUp(L"built " + planned.name);
    return project;
}

// "Game Level" makes "World 1" with its quad tree, its sun and its terrain:
// a level file without a scene leaves nothing to ride in.
void BuildLevelProject(tbGame& game, const tbLevelPlan& plan) {
    Project::tbIProjectManager* projects = Project::tbIProjectManager::PeekInstance();
    if (projects == nullptr) {
        CreateFlatWorld(game);
        CreateGroundPlane(game);
        CreateStationPlatform(game);
        return;
    }
    const tbPlannedProject& planned = *ProjectsOfStep(plan, kLevelProjectStep).front();
    NotifyLevelSetUp(L"project " + planned.name);
    Project::tbIProject* level =
        projects->CreateProject(planned.name, planned.file, game.m_GameMenu, 0, nullptr);
    if (level->GetScene() == nullptr) {
        ShowFatalError(L"The level's scene project \"" + planned.file + L"\" holds no scene");
    }
    if (!plan.keepVegetation) {
        level->DisableVegetation();
    }
    game.m_World = dynamic_cast<tbEventManager*>(level->BuildWorld(kWorldName, kSecondWorldName));
    NotifyLevelSetUp(L"built " + planned.name);
    game.m_QuadTree = tbISPTManager::GetInstance()->FindQuadTree(L"QuadTree Level 1");
    if (game.m_World == nullptr || game.m_QuadTree == nullptr) {
        ShowFatalError(L"The level's scene project \"" + planned.file +
                       L"\" built no world with a quad tree");
    }
}

// The projects steps 17 to 22 create, in order; the objectives' and the
// achievements' are kept.
void BuildProjectsOfStep(tbGame& game, const tbLevelPlan& plan, int step) {
    Project::tbIProjectManager* projects = Project::tbIProjectManager::PeekInstance();
    if (projects == nullptr) {
        return;
    }
    for (const tbPlannedProject* planned : ProjectsOfStep(plan, step)) {
        Project::tbIProject* project = BuildProject(game, *projects, *planned, true);
        if (planned->name == L"Objectives") {
            game.m_ObjectivesProject = project;
        } else if (planned->name == L"Achievements") {
            game.m_AchievementsProject = project;
        }
    }
}

// The terrain keeps its built mesh and lets its height maps go.
void FindTerrain(tbGame& game) {
    Terrain::tbITerrainManager* terrains = Terrain::tbITerrainManager::PeekInstance();
    game.m_Terrain = terrains != nullptr ? terrains->FindTerrain(L"Terrain") : nullptr;
    if (game.m_Terrain != nullptr) {
        game.m_Terrain->Unload();
    } else if (terrains != nullptr) {
        platform::os::LogWarningOnce(
            "level terrain Terrain",
            "the level has no terrain \"Terrain\"; the track stands on the flat ground");
    }
}

void CreateFreeRideWing() {
    Material::tbIMaterialManager::GetInstance()->CreateTexture(
        L"GameMenu/Report/ResultsScoreWing.dds", L"GameMenu/Report/FreeRideWing.dds", 0, 0, nullptr);
}

// Mouse look on, two input updates so that the pointer's jump to the middle
// is no movement, and no system cursor over the ride.
void StartInput() {
    Input::tbIInputManager* input = Input::tbIInputManager::GetInstance();
    input->SetMouseLook(true);
    input->Update(0);
    input->Update(0);
    if (const auto* devices = dynamic_cast<const Input::tbIInputManagerPlatform*>(input)) {
        if (platform::input::Pointer* pointer = devices->GetPointer()) {
            pointer->ShowCursor(false);
        }
    }
}

}  // namespace

void SetLevelSetUpObserver(tbLevelSetUpObserver observer) {
    Observer() = std::move(observer);
}

void NotifyLevelSetUp(std::wstring_view operation) {
    if (Observer()) {
        Observer()(operation);
    }
}

// The level from the menu's two strings, in the order each step relies on.
int tbGame::InitLevel() {
    // 1. The managers are taken as each step needs them.
    Tamber* root = Tamber::GetInstance();
    // 2. The run globals.
    ResetRunGlobals();
    // 3. The mode, from a description that names the level folder and the mode.
    if (m_ArgumentList.size() < 2) {
        ShowFatalError(L"Game Parameter Is Invalid");
    }
    const tbLevelPlan plan = PlanLevel(m_ArgumentList[0], m_ArgumentList[1]);
    g_GameMode = plan.mode;
    // 4. Model detail, track looks and folders.
    m_DetailLevel = 4;
    m_UseEnvironmentMaps = true;
    m_UseLensFlares = true;
    m_UseAnimatedChain = true;
    m_MenuFolder = L"GameMenu/";
    m_LevelFolder = plan.levelFolder;
    if (m_DetailLevel == 0) {
        m_LevelFolder += L"_LP";
    }
    // 5. The level number.
    g_LevelIndex = plan.level;
    g_UnlockedLevels = plan.level;
    // 6. The terrain's height scale, before any project builds terrain.
    Terrain::TerrainHeightScale = plan.terrainHeightScale;
    // 7. FreeRide's results wing.
    if (g_GameMode == kModeFreeRide) {
        CreateFreeRideWing();
    }
    // 8. The station's mesh names.
    m_StationMaterialNames.assign(plan.stationMeshNames.begin(), plan.stationMeshNames.end());
    // 9. The cameras.
    CreateCameras(*this);
    // 10. The game menu and its handlers.
    SetUpGameMenu();
    // 11. The vegetation textures.
    CreateResourceTextures();
    // 12. "Game Level" builds "World 1".
    BuildLevelProject(*this, plan);
    // 13. (the quad tree is found with the world)
    // 14. The clear colour.
    root->SetClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    // 15. The sky box.
    CreateSkyBox(*this);
    // 16. The support blocker's material and mesh.
    CreateSupportBlocker();
    // 17. "Terrain".
    BuildProjectsOfStep(*this, plan, 17);
    // 18. "Objectives" in the riding modes.
    BuildProjectsOfStep(*this, plan, 18);
    // 19. The level's rides.
    BuildProjectsOfStep(*this, plan, 19);
    // 20. Tropical's "Misc".
    BuildProjectsOfStep(*this, plan, 20);
    // 21. Kids: the station props, which make the "Vegetation" project.
    if (plan.stationProps) {
        PlaceKidsStationProps(*this);
    }
    // 22. Kids: the token-gem glow materials, then the "Achievements" project.
    if (plan.stationProps) {
        CreateTokenGemGlowMaterials();
    }
    BuildProjectsOfStep(*this, plan, 22);
    // 23. The destructible objective's material and mesh.
    CreateDestructibleObjective();
    // 24. The opening flight.
    StartOpeningAnimation(*this);
    // 25. No menu page over the start.
    if (m_GameMenu != nullptr) {
        m_GameMenu->SetPage(nullptr, 0.0f);
    }
    // 26. The terrain.
    FindTerrain(*this);
    // 27. The HUD.
    BuildHud();
    // 28. The train's description.
    if (m_DetailLevel != 0) {
        MakeSteelTrainDesc();
    } else {
        MakeSteelTrainDescLowPoly();
    }
    // 29.-30. The track's looks and presets, the train and the glider.
    CreateTrackModel(*this);
    BuildTrain();
    CreateGliderController();
    // 31. The opening pieces and the link buffer.
    LayOpeningPieces(*this, plan.openings);
    // 32. The camera controllers.
    CreateCameraControllers();
    // 33. Physics waits for the first run.
    Physics::tbIPhysicsManager::GetInstance()->SetPaused(true);
    // 34. The level's layout.
    LoadStage();
    // 35. Radar, report and the mode's empty step.
    BuildRadar();
    BuildReport();
    EmptyModeStep();
    // 36. The profile.
    LoadProfile();
    // 37. The options.
    ApplyOptions();
    // 38. The park scenery.
    PrepareParkScenery();
    BuildParkScenery();
    // 39. Objective groups, goal texts and the options page.
    DeselectObjectiveGroups();
    SetGoalTexts();
    OptionsToPage();
    // 40. Every objective's instances at rest, the hidden ones hidden.
    for (const auto& group : m_ObjectiveGroupList) {
        for (const auto& objective : group->objectives) {
            objective->ResetInstances(m_QuadTree);
            if (objective->hidden != 0) {
                objective->ApplyHidden();
            }
        }
    }
    // 41. Objectives and run reset.
    ResetObjectives(0);
    ResetRun();
    // 42. The riding modes start their first run behind the train.
    if (IsRidingMode(g_GameMode)) {
        m_DefaultCameraMode = 2;
        ResetTrainState();
    }
    // 43. The level sounds.
    CreateLevelSounds(*this);
    // 44. Stereo.
    SetUpStereo(*this);
    // 45. The music.
    StartOrStopLevelMusic(*this);
    // 46. The static shadow.
    CreateStaticShadow(*this);
    // 47. Input.
    StartInput();
    // 48.
    return 1;
}

}  // namespace Tamber
