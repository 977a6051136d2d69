#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Process/Process.h"
#include "engine/project/Project/IProject.h"
#include "engine/project/Project/ShaderChoice.h"
#include "engine/project/SceneFile/SceneRecords.h"

namespace Tamber {
class tbIParameters;
class tbIStopWatch;
}  // namespace Tamber

namespace Tamber::GUI {
class tbIMenu;
}

namespace Tamber::Terrain {
class tbITerrain;
}

namespace Tamber::Material {
class tbIMaterial;
}

namespace Tamber::ProceduralGardens {
class tbIWind;
}

namespace Tamber::GUI {
class tbIRadar;
}

namespace Tamber {
class tbElement;
class tbEventManager;
class tbIEntity;
class tbInstance;
class tbIProcess;
class tbIQuadTree;
}  // namespace Tamber

namespace Tamber::Physics {
class tbIPhysics;
class tbIPhysicsManager;
}  // namespace Tamber::Physics

namespace Tamber::Project {

// Starts the program-wide count of "FerrisLF" placements again.
void ResetFerrisCountForTests();

// A scene project: made from a tbDescProject, it reads its file at once
// (through the file manager, whole) and keeps every record of it until it
// is deleted. It registers no handlers.
class tbProject : public tbIProject, public tbProcess {
public:
    // Seconds between two frames of the loading screen.
    static constexpr float kRedrawInterval = 0.01f;

    // Without a tbDescProject: the fatal "Project constructor error".
    explicit tbProject(const tbIParameters* desc);
    ~tbProject() override;

    const std::wstring& GetName() const override { return tbProcess::GetName(); }
    const ProceduralGardens::tbTreeRecord* FindTree(std::wstring_view name) const override;
    Water::tbWaterRecord* GetWater() const override;
    const tbProjectObject* FindObject(std::wstring_view name) const override;
    tbSceneRecord* GetScene() const override;
    tbIWorld* BuildWorld(std::wstring_view worldName, std::wstring_view unused) override;
    int DisableTerrain() override;
    int DisableVegetation() override;

    int SetSunPosition(float x, float y, float z) override;
    platform::math::Vec3 GetSunPosition() const override;
    platform::math::Vec4 GetSunColour() const override;
    int SetSunColour(float r, float g, float b) override;
    platform::math::Vec4 GetEnvironmentColourA() const override;
    int SetEnvironmentColourA(float r, float g, float b) override;
    int SetEnvironmentRange(float nearRange, float farRange) override;
    platform::math::Vec4 GetEnvironmentRange() const override;
    platform::math::Vec4 GetEnvironmentColourB() const override;
    int SetEnvironmentColourB(float r, float g, float b) override;
    platform::math::Vec4 GetEnvironmentColourC() const override;
    int SetEnvironmentColourC(float r, float g, float b) override;

    // Reads the whole file into the project: 1 when it was read, 0 when it
    // is missing or bad (warned once, naming it and the fault), leaving the
    // project without scenes.
    int ReadFile(std::wstring_view fileName);
    // Builds the first scene into the new world: its quad tree, the
    // environment's loading on every render, the sun, the winds, sounds,
    // terrain and water. Returns 1.
    int BuildNewWorld(tbIWorld* world, tbScene& scene);
    // Binds the scene's sounds to a world an earlier project built, whose
    // quad tree, environment, sun, winds, terrain and water stay as they
    // are. Returns 1.
    int RebindWorld(tbIWorld* world, tbScene& scene);
    // The scene's sounds, each under its record's name. Returns 1.
    int BuildSounds(const tbScene& scene);
    // A material, and the static mesh, billboard or tree named after it, for
    // every model the project builds. A model whose shaders cannot be chosen
    // is fatal. Returns 1.
    int BuildModels(tbScene& scene);
    // Finds the GUI's "Radar", or makes it and its instance when the scene's
    // radar record names both textures. Returns 1.
    int BuildRadar(const tbScene& scene);
    // Whether this project builds (and places) models like `model` at all:
    // kinds 2, 3 and 4, trees and "Trunk1" only with vegetation, the
    // tropical park's flowers and hedges only in its own file, the castle
    // flags and "RailAlpha" never. Ground-scatter models are left out apart.
    bool IsModelBuilt(const tbProjectModel& model) const;
    // The instance of one placement of the scene's model `modelIndex` and,
    // recursively, of the model's children (`parent` and `parentModel` set
    // for those), with the lights, particle emitters, bodies, hover-tank
    // controllers and sounds of its elements, into the quad tree or, for a
    // batched billboard, the world's registration. Every call takes the
    // project's next instance number. Null when the placement makes none.
    tbInstance* BuildInstance(tbEventManager& events, int modelIndex, tbPlacementRecord& placement,
                              tbScene& scene, tbIQuadTree* quadTree, Terrain::tbITerrain* terrain,
                              tbInstance* parent, const tbProjectModel* parentModel,
                              const tbModelImages* parentImages);
    GUI::tbIRadar* GetRadar() const { return m_Radar; }
    tbInstance* GetRadarInstance() const { return m_RadarInstance; }
    // Draws one frame of the loading menu, unless there is none or less than
    // kRedrawInterval has passed on the "System StopWatch" since the last.
    int RedrawLoadingScreen();

    const std::wstring& GetFileName() const { return m_FileName; }
    // Null without scenes.
    const tbSceneFile* GetFile() const { return m_File.get(); }
    int GetSceneCount() const;
    // The scene of the terrain textures; 0 once a file has been read.
    int GetCurrentScene() const { return m_CurrentScene; }
    // -1 without tail blocks, else 0.
    int GetTailSelection() const { return m_TailSelection; }
    bool IsTerrainEnabled() const { return m_TerrainEnabled; }
    bool IsVegetationEnabled() const { return m_VegetationEnabled; }
    float GetLastRedrawTime() const { return m_LastRedrawTime; }

private:
    void Activate();
    // The first scene, or null.
    tbScene* FirstScene() const;
    // The first scene's environment values, or those of a record never read.
    const RenderState::tbEnvironmentRecord& Environment() const;
    // The first scene's environment values to change, or null.
    RenderState::tbEnvironmentRecord* MutableEnvironment();
    float ElapsedSeconds() const;
    Terrain::tbITerrain* BuildTerrain(const tbScene& scene, tbIQuadTree& quadTree);
    // The model's material, with the textures `choice` names (type 14: the
    // current scene's terrain textures instead).
    Material::tbIMaterial* BuildMaterial(const tbProjectModel& model, tbShaderChoice& choice) const;
    static void BuildStaticMesh(const tbProjectModel& model, const std::wstring& material);
    static void BuildBillboard(const tbModelImages& images, const tbProjectModel& model,
                               const std::wstring& material, const ProceduralGardens::tbIWind* grass);
    static void BuildTree(tbScene& scene, int modelIndex, const std::wstring& material);
    // Applies the changes a placement's model asks for (tree scales and
    // heights); false when the placement makes no instance.
    bool PreparePlacement(const tbScene& scene, const tbModelImages& images, const tbProjectModel& model,
                          tbPlacementRecord& placement, const Terrain::tbITerrain* terrain,
                          const tbProjectModel* parent, const tbModelImages* parentImages);
    void BuildElements(tbEventManager& events, tbScene& scene, const tbModelImages& images,
                       const tbProjectModel& model, const tbPlacementRecord& placement, tbIEntity& entity,
                       tbInstance& instance, Terrain::tbITerrain* terrain, int number);
    static void BuildLights(const tbMeshImages& mesh, tbElement& element, int number);
    static std::vector<tbIProcess*> BuildFragments(tbEventManager& events, tbScene& scene,
                                                   const tbProjectModelMesh& part, tbElement& element);
    static Physics::tbIPhysics* BuildBody(tbEventManager& events, float kind, tbIEntity& entity,
                                          tbInstance& instance, tbElement& element, int group, int index);
    static Physics::tbIPhysics* BuildMeshBody(Physics::tbIPhysicsManager& physics, tbIEntity& entity,
                                              std::wstring name, tbElement& element, int group, int index);
    static void BuildHoverTank(tbEventManager& events, const tbProjectModel& model, Physics::tbIPhysics& body,
                               Terrain::tbITerrain* terrain, int number);
    static void BuildSoundInstances(tbEventManager& events, const tbScene& scene,
                                    const tbProjectModelMesh& part, tbElement& element, int number);
    // Every placement of the scene, in file order.
    void BuildInstances(tbEventManager& events, tbScene& scene, tbIQuadTree* quadTree,
                        Terrain::tbITerrain* terrain);
    // The radar instance's registration on the world, by the project that
    // made it only; then every queued registration takes effect.
    void FinishWorld(tbEventManager& events) const;

    std::wstring m_FileName;
    std::unique_ptr<tbSceneFile> m_File;
    int m_CurrentScene = 0;
    int m_TailSelection = -1;
    GUI::tbIMenu* m_LoadingMenu = nullptr;
    bool m_TerrainEnabled = true;
    bool m_VegetationEnabled = true;
    float m_LastRedrawTime = 0.0f;
    tbIStopWatch* m_SystemStopWatch = nullptr;
    GUI::tbIRadar* m_Radar = nullptr;
    tbInstance* m_RadarInstance = nullptr;
    bool m_RadarMadeHere = false;
    int m_InstanceCounter = 0;
};

}  // namespace Tamber::Project
