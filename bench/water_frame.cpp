// Milliseconds per frame of the park (Level 1's terrain) with 200 static
// meshes standing on it and the park's water at height 30 (its refraction
// pass into 512², its reflection pass into 1,024², both redrawing the terrain
// and the meshes, then its surface), against the same frame with the water
// record's first int at 0, in one run, at 256 x 256 and at the game's
// 1024 x 768. Run with SDL_VIDEODRIVER=offscreen where there is no display.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchScene.h"
#include "bench/support/SceneFrame.h"
#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Singleton/OwnedManager.h"
#include "engine/material/MaterialManager/MaterialManager.h"
#include "engine/mesh/Mesh/ProjectModel.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "engine/terrain/tests/TerrainTestSupport.h"
#include "engine/water/Water/WaterPlatform.h"
#include "engine/water/WaterManager/WaterManager.h"
#include "engine/water/WaterRecord/WaterRecord.h"
#include "engine/water/WaterRenderer/WaterRenderer.h"
#include "engine/water/tests/WaterTestSupport.h"
#include "platform/gfx/Device.h"

namespace {

namespace gfx = platform::gfx;
namespace pm = platform::math;

constexpr int kMeshes = 200;
constexpr gfx::Color32 kClear = 0xFF203040u;
// The game's camera (field of view π/3) above the park's east shore,
// looking out and down over the lake.
constexpr pm::Vec3 kEyePosition{1000.0f, 200.0f, 300.0f};
constexpr pm::Vec3 kEyeRotation{1.0f, 0.3f, 0.0f};
constexpr float kBoxHalf = 8.0f;

// The park with its meshes and its water, drawn as the game's frame draws
// them; everything shut down at the end.
class LakeScene {
public:
    LakeScene(benchmark::State& state, int width, int height)
        : m_Opened(bench::OpenHiddenDevice(state, "water_frame", width, height)) {
        if (m_Opened.device == nullptr) {
            return;
        }
        setenv("WHIRLCREST_DATA", WHIRLCREST_BENCH_DATA_DIR, 1);
        setenv("WHIRLCREST_HOME", WHIRLCREST_BENCH_HOME, 1);
        m_Terrain = std::make_unique<terrain_test::TerrainSession>(m_Opened.device.get());
        m_Park = m_Terrain->BuildPark();
        if (m_Park == nullptr) {
            state.SkipWithError("the park's terrain has no group");
            return;
        }
        Tamber::Tamber* root = Tamber::Tamber::GetInstance();
        root->SetScreenWidth(width);
        root->SetScreenHeight(height);
        auto* cameras = Tamber::Camera::tbCameraManager::GetInstance();
        cameras->SetActiveCamera(cameras->CreateCamera(L"Lake Eye", kEyePosition, kEyeRotation, 1.0f, 5000.0f,
                                                       Tamber::Water::tbWaterRenderer::kFieldOfView,
                                                       static_cast<float>(width) / static_cast<float>(height),
                                                       0, nullptr));
        m_Meshes = m_Owner.Create<Tamber::Mesh::tbMeshManager>();
        m_Meshes->Initialize();
        m_Water = m_Owner.Create<Tamber::Water::tbWaterManager>();
        m_Water->Initialize();
        SubscribePasses();
        m_Record = water_test::ParkWaterRecord();
        PlaceMeshes(state);
        auto* water = dynamic_cast<Tamber::Water::tbWaterPlatform*>(
            m_Water->CreateWater(L"Water Level 1", &m_Record, 0, nullptr));
        if (water == nullptr || water->GetRenderer() == nullptr) {
            state.SkipWithError("the water cannot draw: are the data set's bump frames built?");
            return;
        }
        water->RegisterEvents(&m_Scene);
        m_Scene.Fire(Tamber::Events::kApplyQueued);
        m_Ready = true;
    }
    ~LakeScene() {
        if (m_Water != nullptr) {
            m_Water->Shutdown();
            m_Meshes->Shutdown();
        }
        m_Owner.Clear();
        m_Terrain.reset();
    }
    LakeScene(const LakeScene&) = delete;
    LakeScene& operator=(const LakeScene&) = delete;

    bool Ready() const { return m_Ready; }
    gfx::Device& Device() const { return *m_Opened.device; }
    // The record's first int: 1 draws the water, 0 leaves the same scene
    // without it.
    void SetWaterEnabled(bool enabled) { m_Record.enabled = enabled ? 1 : 0; }

    // One frame in the game's order: the scene constants, the cull (every
    // instance's render event), the water's passes and surface, the terrain,
    // the meshes; then the whole frame read back, which waits for the draws.
    const std::vector<gfx::Color32>& Frame() {
        gfx::Device& device = Device();
        bench::BeginSceneFrame(device, kClear);
        m_Scene.Fire(Tamber::Events::kApplyQueued | Tamber::Events::kUpdate);
        m_Water->Update(0);
        for (Tamber::tbInstance* instance : m_Terrain->Instances()) {
            instance->Fire(Tamber::Events::kRender);
        }
        for (Tamber::tbInstance* instance : m_Instances) {
            instance->Fire(Tamber::Events::kRender);
        }
        m_Scene.Fire(Tamber::Events::kRender);
        m_Water->Render(0);
        m_Terrain->Manager()->Render(0);
        m_Meshes->Render(0);
        device.EndScene();
        device.ReadPixels(device.BackBuffer(),
                          gfx::Rect{0, 0, device.BackBuffer()->Width(), device.BackBuffer()->Height()},
                          m_Pixels);
        return m_Pixels;
    }

private:
    // What the application subscribes: the terrain, then the meshes, in
    // each of the water's passes.
    void SubscribePasses() {
        Tamber::tbEventManager& passes = m_Water->GetPassEvents();
        Tamber::Terrain::tbTerrainManager* terrain = m_Terrain->Manager();
        passes.Subscribe(Tamber::Events::kWaterReflectionPass,
                         Tamber::MakeDelegate(terrain, &Tamber::Terrain::tbTerrainManager::RenderReflection),
                         terrain);
        passes.Subscribe(Tamber::Events::kWaterRefractionPass,
                         Tamber::MakeDelegate(terrain, &Tamber::Terrain::tbTerrainManager::RenderRefraction),
                         terrain);
        passes.Subscribe(Tamber::Events::kWaterReflectionPass,
                         Tamber::MakeDelegate(m_Meshes, &Tamber::Mesh::tbMeshManager::RenderReflection),
                         m_Meshes);
        passes.Subscribe(Tamber::Events::kWaterRefractionPass,
                         Tamber::MakeDelegate(m_Meshes, &Tamber::Mesh::tbMeshManager::RenderRefraction),
                         m_Meshes);
    }

    // 200 boxes of 16 units on the ground before the camera, drawn in the
    // main pass and both water passes.
    void PlaceMeshes(benchmark::State& state) {
        const std::filesystem::path box = std::filesystem::path(WHIRLCREST_BENCH_DATA_DIR) / "Models";
        std::filesystem::create_directories(m_Terrain->Data() / "Models");
        std::filesystem::copy_file(box / "BoxUnit.stm", m_Terrain->Data() / "Models" / "BoxUnit.stm",
                                   std::filesystem::copy_options::overwrite_existing);
        Tamber::Material::tbMaterialManager::GetInstance()->CreateMaterial(
            L"Box Material", {L"Textures\\Checker.dds", L"Textures\\blank_normal.tga"},
            L"Bumped Vertex Shader", L"Bumped Pixel Shader", 0, 0, 0, nullptr);
        m_Model.groupValueB = 1;
        m_Model.groupValueC = 1;
        Tamber::tbIStaticMesh* mesh =
            m_Meshes->CreateStaticMesh(L"Box", L"Models\\BoxUnit.stm", L"Box Material", &m_Model, 0, nullptr);
        if (mesh == nullptr) {
            state.SkipWithError("no box mesh");
            return;
        }
        // A fan before the camera from 100 to 1,000 units, across the shore:
        // those beyond the park's edge stand half in the lake.
        const float lake = m_Record.height;
        for (int k = 0; k < kMeshes; ++k) {
            const float share = static_cast<float>(k) / static_cast<float>(kMeshes - 1);
            const float distance = 100.0f + share * 900.0f;
            const float angle = kEyeRotation.x + 0.45f * std::sin(static_cast<float>(k) * 2.39996f);
            const float x = kEyePosition.x + distance * std::sin(angle);
            const float z = kEyePosition.z + distance * std::cos(angle);
            float ground = 0.0f;
            float slope = 0.0f;
            m_Park->GetHeight(ground, slope, x, z);
            const float foot = std::max(ground, lake - kBoxHalf);
            m_Instances.push_back(mesh->CreateInstance(L"Box " + std::to_wstring(k), {x, foot + kBoxHalf, z},
                                                       {kBoxHalf, kBoxHalf, kBoxHalf}, {}, 0));
        }
    }

    bench::HiddenDevice m_Opened;
    std::unique_ptr<terrain_test::TerrainSession> m_Terrain;
    Tamber::Terrain::tbTerrain* m_Park = nullptr;
    Tamber::tbManagerOwner m_Owner;
    Tamber::Mesh::tbMeshManager* m_Meshes = nullptr;
    Tamber::Water::tbWaterManager* m_Water = nullptr;
    Tamber::tbProjectModel m_Model;
    std::vector<Tamber::tbInstance*> m_Instances;
    Tamber::Water::tbWaterRecord m_Record;
    Tamber::tbEventManager m_Scene;
    std::vector<gfx::Color32> m_Pixels;
    bool m_Ready = false;
};

// The frame with the water (first argument 1) or with its record's first
// int at 0 (0), at width x height.
void WaterFrame(benchmark::State& state) {
    const bool water = state.range(0) != 0;
    LakeScene scene(state, static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    if (!scene.Ready()) {
        return;
    }
    scene.SetWaterEnabled(water);
    // The first frame builds the driver's shader variants.
    scene.Frame();
    for (auto _ : state) {
        scene.Frame();
    }
    const std::vector<gfx::Color32> measured = scene.Frame();
    scene.SetWaterEnabled(!water);
    if (scene.Frame() == measured) {
        state.SkipWithError("the water changed no pixel of the frame");
    }
    if (scene.Device().FallbackDrawCount() != 0) {
        state.SkipWithError("a shader fell back: is the data set built?");
    }
    state.SetLabel(water ? "water" : "no water");
}

BENCHMARK(WaterFrame)
    ->Args({1, 256, 256})
    ->Args({0, 256, 256})
    ->Args({1, 1024, 768})
    ->Args({0, 1024, 768})
    ->ArgNames({"water", "width", "height"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
