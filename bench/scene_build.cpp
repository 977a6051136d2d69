#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/EventManager/EventManager.h"
#include "engine/core/EventManager/IEventManager.h"
#include "engine/core/Process/World.h"
#include "engine/material/MaterialManager/MaterialManager.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "engine/physics/Physics/IPhysics.h"
#include "engine/physics/PhysicsManager/PhysicsManager.h"
#include "engine/project/Project/IProject.h"
#include "engine/project/ProjectManager/ProjectManager.h"
#include "engine/project/SceneFile/SceneFile.h"
#include "engine/project/SceneFile/SceneRecordImages.h"
#include "engine/project/tests/WorldTestSupport.h"
#include "engine/spt/QuadTree/IQuadTree.h"
#include "engine/spt/SPTManager/SPTManager.h"
#include "engine/terrain/interfaces/TerrainHeightScale.h"
#include "engine/testing/ScratchDataRoot.h"
#include "platform/math/Vector.h"
#include "platform/os/Files.h"
#include "platform/os/LittleEndian.h"

namespace {

namespace P = Tamber::Project;
namespace pm = platform::math;

constexpr int kPlacements = 1000;
constexpr const wchar_t* kPart = L"Models\\Hydrant.x";
// The file the reader makes of it.
constexpr const wchar_t* kPartFile = L"Models\\Hydrant.stm";
constexpr const wchar_t* kTexture = L"Textures\\dummy.dds";

// Where placement n stands: a grid of 40 by 25, ten feet apart.
pm::Vec3 Spot(int n) {
    const int column = n % 40;
    const int row = n / 40;
    return {static_cast<float>(column) * 10.0f - 200.0f, 60.0f, static_cast<float>(row) * 10.0f - 125.0f};
}
std::wstring PlacedName(int n) {
    return L"Crate " + std::to_wstring(n);
}

// The data set's shaders, textures, models and scenes under a scratch root
// that also holds the generated project: one model of one static-mesh part
// with a static box body, placed 1,000 times. Made once per run.
class BenchData {
public:
    BenchData()
        : m_Data("bench-scene-build", {"Resources", "Shaders", "Effects", "Media", "Textures", "Models",
                                       "Common", "Level1", "Misc"}) {
        P::tbSceneFile file;
        auto scene = std::make_unique<P::tbScene>();
        scene->textures.emplace_back().fileName = kTexture;
        P::tbModelImages& model = scene->models.emplace_back();
        P::PutWideName(model.image, 0, P::kModelNameField, L"Crate");
        P::PutI32(model.image, P::kModelKind, 2);
        P::tbImage& layer = model.layers.emplace_back(P::RecordSize::kMaterialLayer);
        P::PutI32(layer, P::kLayerTextures, 0);
        for (int t = 1; t < P::kLayerTextureCount; ++t) {
            P::PutI32(layer, P::kLayerTextures + 4 * static_cast<std::size_t>(t), -1);
        }
        P::tbMeshImages& mesh = model.meshes.emplace_back();
        P::PutWideName(mesh.image, 0, P::kNameField, kPart);
        platform::os::PutFloat(mesh.image.data() + 100, 101.0f);
        for (int n = 0; n < kPlacements; ++n) {
            P::tbPlacementRecord& placement = scene->placements.emplace_back();
            placement.modelIndex = 0;
            placement.name = PlacedName(n);
            placement.position = Spot(n);
            placement.scale = {1.0f, 1.0f, 1.0f};
        }
        file.scenes.push_back(std::move(scene));
        file.sceneBlocks.emplace_back(P::RecordSize::kProjectBlock);
        std::vector<std::uint8_t> bytes;
        std::string error;
        if (!P::WriteSceneFile(file, bytes, error) ||
            !platform::os::WriteFileAtomically(m_Data.Root() / "Crates.ttl", bytes, error)) {
            std::abort();
        }
    }

private:
    Tamber::Testing::tbScratchDataRoot m_Data;
};

const BenchData& Data() {
    static const BenchData data;
    return data;
}

P::tbIProject* CreateProject(const wchar_t* name, const wchar_t* file) {
    return P::tbIProjectManager::GetInstance()->CreateProject(name, file, nullptr, 0, nullptr);
}

// The generated project's world build: "World 1" with its quad tree, the
// model's material and static mesh, and 1,000 placed instances with their
// static boxes. The project is read before the clock runs.
void BM_BuildGeneratedProject(benchmark::State& state) {
    Data();
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<project_test::WorldManagers>();
        P::tbIProject* project = CreateProject(L"Crates", L"Crates.ttl");
        state.ResumeTiming();
        benchmark::DoNotOptimize(project->BuildWorld(L"World 1", L"World #1"));
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPlacements);
}
BENCHMARK(BM_BuildGeneratedProject)->Unit(benchmark::kMillisecond);

// The same world made by direct manager calls: the world and its quad tree,
// the material and static mesh, then per placement the instance filed in
// the tree and a static box over its element, placed, rotated and owned as
// the build does; last the queued registrations applied.
void BM_BuildSameInstancesDirectly(benchmark::State& state) {
    Data();
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<project_test::WorldManagers>();
        state.ResumeTiming();
        Tamber::tbIWorld* world = Tamber::Tamber::GetInstance()->CreateWorld(L"World 1");
        auto& events = *dynamic_cast<Tamber::tbEventManager*>(world);
        Tamber::tbIQuadTree* quadTree = Tamber::SPT::tbSPTManager::GetInstance()->CreateQuadTree(
            L"QuadTree Level 1", 4, 8120, 8120, nullptr, 0, nullptr);
        events.QueueRegisterEvents(dynamic_cast<Tamber::tbIProcess*>(quadTree));
        auto* materials = Tamber::Material::tbMaterialManager::GetInstance();
        materials->CreateMaterial(L"Crate Material", {kTexture}, L"Bumped Vertex Shader",
                                  L"Bumped Pixel Shader", 0, 1, 0, nullptr);
        Tamber::tbIStaticMesh* mesh = Tamber::Mesh::tbMeshManager::GetInstance()->CreateStaticMeshFromFiles(
            L"Crate", {kPartFile}, L"Crate Material", nullptr, 0, nullptr);
        auto* physics = Tamber::Physics::tbPhysicsManager::GetInstance();
        for (int n = 0; n < kPlacements; ++n) {
            Tamber::tbInstance* instance =
                mesh->CreateInstance(PlacedName(n), Spot(n), {1.0f, 1.0f, 1.0f}, {}, 0);
            quadTree->InsertNode(instance);
            Tamber::tbElement& element = *instance->GetGroup(0)->GetElement(0);
            const pm::Box& box = element.GetBoundingBox();
            Tamber::Physics::tbIPhysics* body =
                physics->CreateBox(instance->GetName() + L" PhysicsBox 0 0", box.max - box.min, 1.0f, false,
                                   &element, false, nullptr);
            body->SetPosition(element.GetWorldPosition());
            body->SetRotation(element.GetRotationMatrix());
            events.QueueRegisterEvents(dynamic_cast<Tamber::tbIProcess*>(body));
            body->GetCollisionPacket()->owner = instance;
        }
        // The bodies and the tree join the world's events, as a build's last step.
        events.Fire(Tamber::Events::kApplyQueued);
        benchmark::DoNotOptimize(world);
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPlacements);
}
BENCHMARK(BM_BuildSameInstancesDirectly)->Unit(benchmark::kMillisecond);

// Level 1 as the level set-up loads it: "Game Level" (its vegetation off)
// read and built into "World 1" with terrain, lake and station, then
// "Terrain" read and bound to it with its trees and grass.
void BM_BuildLevelOneProjects(benchmark::State& state) {
    Data();
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<project_test::WorldManagers>();
        Tamber::Terrain::TerrainHeightScale = 1.5f;
        state.ResumeTiming();
        P::tbIProject* level = CreateProject(L"Game Level", L"Level1/Base.ttl");
        level->DisableVegetation();
        benchmark::DoNotOptimize(level->BuildWorld(L"World 1", L"World #1"));
        benchmark::DoNotOptimize(
            CreateProject(L"Terrain", L"Misc/Terrain1.ttl")->BuildWorld(L"World 1", L"World #1"));
        state.PauseTiming();
        session.reset();
        Tamber::Terrain::TerrainHeightScale = 1.0f;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildLevelOneProjects)->Unit(benchmark::kMillisecond);

}  // namespace
