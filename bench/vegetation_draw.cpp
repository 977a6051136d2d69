// Frame time of 200 tree instances of the shipped trees (50 of them
// "LargeTree2", whose far instances are its imposter) standing from 50 to
// 2,500 units before the camera, culled by the quad tree and drawn by the
// vegetation manager, with the wind swaying them and with building off;
// against 200 static-mesh instances whose mesh has as many triangles as
// "LargeTree"'s first level, in the same process. Also the building of each
// tree entity with its buffers (the imposter's frames apart). Needs the
// built data set (shaders, tree files, textures); run with
// SDL_VIDEODRIVER=offscreen where there is no display.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchScene.h"
#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/IProcess.h"
#include "engine/core/Root/TamberPlatform.h"
#include "engine/material/Material/IMaterial.h"
#include "engine/material/MaterialManager/MaterialManager.h"
#include "engine/mesh/Mesh/IMeshData.h"
#include "engine/mesh/Mesh/IMeshGroup.h"
#include "engine/mesh/Mesh/ProjectModel.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "engine/mesh/StaticMeshData/PartFile.h"
#include "engine/proceduralgardens/Branch/IBranch.h"
#include "engine/proceduralgardens/ProceduralGardensManager/ProceduralGardensManager.h"
#include "engine/renderstate/RenderStateManager/RenderStateManager.h"
#include "engine/spt/QuadTree/IQuadTree.h"
#include "engine/spt/SPTManager/SPTManager.h"
#include "engine/testing/ScratchDataRoot.h"
#include "engine/testing/TestManagers.h"
#include "platform/gfx/Device.h"
#include "platform/os/Files.h"
#include "platform/os/Text.h"

namespace {

namespace pg = Tamber::ProceduralGardens;
namespace gfx = platform::gfx;
namespace pm = platform::math;

constexpr int kSize = 256;
constexpr int kInstances = 200;
constexpr float kNearest = 50.0f;
constexpr float kFarthest = 2500.0f;

const wchar_t* const kOtherTrees[] = {L"SmallTree", L"MediumTree", L"MediumTree2",
                                      L"LargeTree", L"PurpleTree", L"PerimeterTree"};

// A grid of `triangles` triangles (rounded up to whole rows of 200), the
// static baseline's one part.
Tamber::Mesh::tbPartGeometry Grid(int triangles) {
    constexpr int kColumns = 100;
    const int rows = (triangles + 2 * kColumns - 1) / (2 * kColumns);
    Tamber::Mesh::tbPartGeometry grid;
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= kColumns; ++c) {
            Tamber::Mesh::tbStaticMeshVertex vertex{};
            vertex.position = {static_cast<float>(c) * 0.2f - 10.0f, static_cast<float>(r) * 0.2f, 0.0f,
                               0.0f};
            vertex.normal = {0.0f, 0.0f, -1.0f};
            grid.vertices.push_back(vertex);
        }
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const auto a = static_cast<std::uint16_t>(r * (kColumns + 1) + c);
            const auto b = static_cast<std::uint16_t>(a + kColumns + 1);
            for (const std::uint16_t index :
                 {a, b, static_cast<std::uint16_t>(b + 1), a, static_cast<std::uint16_t>(b + 1),
                  static_cast<std::uint16_t>(a + 1)}) {
                grid.indices.push_back(index);
            }
        }
    }
    return grid;
}

// The managers of a park on a hidden GL device, a scratch copy of the data
// set, the quad tree of the level and the default winds registered with the
// world; everything shut down at the end.
class Park {
public:
    explicit Park(benchmark::State& state)
        : m_Data("bench-vegetation", {"Resources", "Textures", "Media", "Trees", "Level1", "Models"}),
          m_Opened(bench::OpenHiddenDevice(state, "vegetation_draw", kSize, kSize)) {
        if (m_Opened.device == nullptr) {
            return;
        }
        m_Managers.WithRenderingCore();
        Tamber::TamberInitDirectX(m_Opened.device.get(), m_Opened.window.get(), kSize, kSize, 0);
        m_Managers.Create<Tamber::Material::tbMaterialManager>()->Initialize();
        m_Managers.Create<Tamber::Mesh::tbMeshManager>()->Initialize();
        m_Spt = m_Managers.Create<Tamber::SPT::tbSPTManager>();
        m_Spt->Initialize();
        m_Vegetation = m_Managers.Create<pg::tbIProceduralGardensManager, pg::tbProceduralGardensManager>();
        m_Vegetation->SetSeedSource([] { return 1u; });
        m_Vegetation->Initialize();
        const float origin[2] = {0.0f, 0.0f};
        m_Tree = m_Spt->CreateQuadTree(L"QuadTree Level 1", 4, 8192, 8192, origin, 0, &m_World);
        for (const wchar_t* name : {L"Wind Tree Bend", L"Wind Grass", L"Wind Tree Turbulence"}) {
            dynamic_cast<Tamber::tbIProcess*>(m_Vegetation->FindWind(name))->RegisterEvents(&m_World);
        }
        m_World.Fire(Tamber::Events::kApplyQueued);
        auto* materials = Tamber::Material::tbMaterialManager::GetInstance();
        materials->CreateMaterial(L"Bark",
                                  {L"Level1\\Textures\\tree01_tex.dds", L"Level1\\Textures\\tree01_nor.dds"},
                                  L"Vegetation Vertex Shader", L"Vegetation Pixel Shader", 0, 0, 0, nullptr);
        Tamber::Material::tbIMaterial* leaves = materials->CreateMaterial(
            L"Leaves", {L"Level1\\Textures\\tree01_leaf_tex.dds", L"Level1\\Textures\\tree01_leaf_spc.dds"},
            L"Vegetation Billboard Vertex Shader", L"Vegetation Billboard Pixel Shader", 0, 0, 0, nullptr);
        leaves->SetAlphaTestEnable(1);
        leaves->SetAlphaRef(128);
        leaves->SetAlphaFunc(7);
        m_Camera = Tamber::Camera::tbCameraManager::GetInstance()->CreateCamera(
            L"Park Camera", {0.0f, 30.0f, 0.0f}, {}, 1.0f, 3000.0f, 1.0471976f, 1.0f, 0, nullptr);
        m_Model.windFlag = 1;
        m_Model.swayScale = 3.0f;
    }
    ~Park() {
        if (m_Vegetation == nullptr) {
            return;
        }
        m_Vegetation->Shutdown();
        m_Spt->Shutdown();
        Tamber::Mesh::tbMeshManager::GetInstance()->Shutdown();
        Tamber::Material::tbMaterialManager::GetInstance()->Shutdown();
        Tamber::Tamber::GetInstance()->Shutdown();
    }
    Park(const Park&) = delete;
    Park& operator=(const Park&) = delete;

    bool Ready() const { return m_Vegetation != nullptr; }
    gfx::Device& Device() const { return *m_Opened.device; }
    pg::tbProceduralGardensManager& Vegetation() const { return *m_Vegetation; }
    const Tamber::tbProjectModel* Model() const { return &m_Model; }
    const Tamber::Testing::tbScratchDataRoot& Data() const { return m_Data; }

    // The records of a shipped tree (owned by the manager), or null.
    const pg::tbTreeRecord* Record(const wchar_t* name) {
        return m_Vegetation->LoadTreeFile(std::wstring(L"Trees/") + name + L".tree");
    }
    // Files `instance` in the quad tree.
    void Place(Tamber::tbInstance* instance) { m_Tree->InsertNode(instance); }
    // Where instance k of 200 stands: in a fan before the camera, from the
    // nearest to the farthest distance.
    static pm::Vec3 Spot(int k) {
        const float share = static_cast<float>(k) / static_cast<float>(kInstances - 1);
        const float distance = kNearest + share * (kFarthest - kNearest);
        const float angle = 0.45f * std::sin(static_cast<float>(k) * 2.39996f);
        return {distance * std::sin(angle), 0.0f, distance * std::cos(angle)};
    }

    // One frame: the winds and the cull in the update, the quad tree's visit,
    // the vegetation and the meshes in the render; then a pixel read, which
    // waits for the draws.
    void Frame() {
        gfx::Device& device = Device();
        m_World.Fire(Tamber::Events::kApplyQueuedAndUpdate);
        m_Spt->Update(0);
        m_Vegetation->Update();
        device.BeginScene();
        Tamber::RenderState::tbRenderStateManager::GetInstance()->Render(0);
        m_World.Fire(Tamber::Events::kRender);
        m_Spt->Render(0);
        m_Vegetation->Render();
        Tamber::Mesh::tbMeshManager::GetInstance()->Render(0);
        device.EndScene();
        device.ReadPixels(device.BackBuffer(), gfx::Rect{0, 0, 1, 1}, m_Pixel);
    }

private:
    Tamber::Testing::tbScratchDataRoot m_Data;
    bench::HiddenDevice m_Opened;
    Tamber::Testing::tbTestManagers m_Managers;
    Tamber::SPT::tbSPTManager* m_Spt = nullptr;
    pg::tbProceduralGardensManager* m_Vegetation = nullptr;
    Tamber::tbIQuadTree* m_Tree = nullptr;
    Tamber::tbEventManager m_World;
    Tamber::tbICamera* m_Camera = nullptr;
    Tamber::tbProjectModel m_Model;
    std::vector<gfx::Color32> m_Pixel;
};

// The 200 trees with the wind on (argument 1) or off (0).
void BM_TreeFrame(benchmark::State& state) {
    Park park(state);
    if (!park.Ready()) {
        return;
    }
    std::vector<pg::tbIBranch*> trees;
    trees.push_back(park.Vegetation().CreateBranch(L"LargeTree2", park.Record(L"LargeTree2"), L"Bark",
                                                   L"Leaves", park.Model(), 0, nullptr));
    for (const wchar_t* name : kOtherTrees) {
        trees.push_back(park.Vegetation().CreateBranch(name, park.Record(name), L"Bark", L"Leaves",
                                                       park.Model(), 0, nullptr));
    }
    for (int k = 0; k < kInstances; ++k) {
        // Every fourth is "LargeTree2"; the others take the other six in turn.
        pg::tbIBranch* tree = k % 4 == 0 ? trees[0] : trees[1 + static_cast<std::size_t>(k % 6)];
        park.Place(
            tree->CreateInstance(L"Tree " + std::to_wstring(k), Park::Spot(k), {1.0f, 1.0f, 1.0f}, {}, 1));
    }
    park.Vegetation().SetBuildEnabled(static_cast<int>(state.range(0)));
    park.Frame();
    pg::tbProceduralGardensStatistics& counters = park.Vegetation().GetStatistics();
    counters.Reset();
    for (auto _ : state) {
        park.Frame();
    }
    if (park.Device().FallbackDrawCount() != 0) {
        state.SkipWithError("a vegetation shader fell back: is the data set built?");
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["groups_drawn"] = static_cast<double>(counters.branchInstancesRendered) / frames;
    state.counters["draws"] = static_cast<double>(counters.branchRenderCalls) / frames;
    state.counters["triangles"] = static_cast<double>(counters.branchTrianglesRendered) / frames;
}
BENCHMARK(BM_TreeFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// 200 static meshes of "LargeTree"'s first-level triangle count, at the
// trees' places.
void BM_StaticBaselineFrame(benchmark::State& state) {
    Park park(state);
    if (!park.Ready()) {
        return;
    }
    pg::tbIBranch* large = park.Vegetation().CreateBranch(L"LargeTree", park.Record(L"LargeTree"), L"Bark",
                                                          L"Leaves", nullptr, 0, nullptr);
    int triangles = 0;
    for (int g = 0; g < large->GetMeshGroupCount(); ++g) {
        triangles += large->GetMeshGroup(g)->GetMeshData()->GetPartTriangleCount(0, 0);
    }
    const Tamber::Mesh::tbPartGeometry grid = Grid(triangles);
    if (grid.vertices.size() > 65535) {
        state.SkipWithError("the baseline grid needs more vertices than 16-bit part files reach");
        return;
    }
    std::string error;
    const std::vector<std::uint8_t> part = Tamber::Mesh::WritePartFile(grid);
    if (!platform::os::WriteFileAtomically(park.Data().Root() / "Models" / "BenchGrid.stm", part, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Tamber::Material::tbMaterialManager::GetInstance()->CreateMaterial(
        L"Grid Material", {L"Level1\\Textures\\tree01_tex.dds", L"Level1\\Textures\\tree01_nor.dds"},
        L"Bumped Vertex Shader", L"Bumped Pixel Shader", 0, 0, 0, nullptr);
    Tamber::tbIStaticMesh* mesh = Tamber::Mesh::tbMeshManager::GetInstance()->CreateStaticMesh(
        L"Grid", L"Models\\BenchGrid.stm", L"Grid Material", nullptr, 0, nullptr);
    for (int k = 0; k < kInstances; ++k) {
        park.Place(
            mesh->CreateInstance(L"Grid " + std::to_wstring(k), Park::Spot(k), {1.0f, 1.0f, 1.0f}, {}, 0));
    }
    park.Frame();
    for (auto _ : state) {
        park.Frame();
    }
    if (park.Device().FallbackDrawCount() != 0) {
        state.SkipWithError("a mesh shader fell back: is the data set built?");
    }
    state.counters["triangles_per_mesh"] = static_cast<double>(triangles);
}
BENCHMARK(BM_StaticBaselineFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Building one shipped tree entity: its three levels of wood and leaves with
// their buffers ("LargeTree2" would also render its imposter's frames, so it
// is built under another name).
void BM_BuildTree(benchmark::State& state) {
    Park park(state);
    if (!park.Ready()) {
        return;
    }
    const wchar_t* const names[] = {L"SmallTree",  L"MediumTree",    L"MediumTree2", L"LargeTree",
                                    L"PurpleTree", L"PerimeterTree", L"LargeTree2"};
    const wchar_t* name = names[state.range(0)];
    const pg::tbTreeRecord* record = park.Record(name);
    const std::wstring built = std::wstring(name) + L" Built";
    for (auto _ : state) {
        pg::tbIBranch* tree =
            park.Vegetation().CreateBranch(built, record, L"Bark", L"Leaves", park.Model(), 0, nullptr);
        park.Vegetation().DeleteBranch(tree, 0);
    }
    state.SetLabel(platform::os::ToUtf8(name));
}
BENCHMARK(BM_BuildTree)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

}  // namespace
