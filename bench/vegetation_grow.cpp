#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Root/TamberPlatform.h"
#include "engine/material/MaterialManager/MaterialManager.h"
#include "engine/proceduralgardens/MeshDataBranch/MeshDataBranchDescs.h"
#include "engine/proceduralgardens/ProceduralGardensManager/ProceduralGardensManager.h"
#include "engine/testing/TestManagers.h"
#include "platform/gfx/NullDevice.h"
#include "platform/os/Text.h"
#include "tools/treegen/TreeDescription.h"

namespace {

namespace pg = Tamber::ProceduralGardens;

// One frame at the capped rate, in seconds.
constexpr double kFrameSeconds = 1.0 / 30.0;

const char* const kShippedTrees[] = {"SmallTree",  "MediumTree",    "MediumTree2", "LargeTree",
                                     "PurpleTree", "PerimeterTree", "LargeTree2"};

// A root on a device that draws nothing, the material manager and the
// vegetation manager with its default winds, registered for the length of
// one benchmark.
class VegetationWorld {
public:
    VegetationWorld() {
        Tamber::TamberInitDirectX(&m_Device, nullptr, 640, 480, 0);
        m_Managers.Create<Tamber::Material::tbMaterialManager>()->Initialize();
        m_Managers.Create<pg::tbIProceduralGardensManager, pg::tbProceduralGardensManager>()->Initialize();
    }
    ~VegetationWorld() {
        pg::tbProceduralGardensManager::GetInstance()->Shutdown();
        Tamber::Material::tbMaterialManager::GetInstance()->Shutdown();
        Tamber::Tamber::GetInstance()->Shutdown();
    }
    VegetationWorld(const VegetationWorld&) = delete;
    VegetationWorld& operator=(const VegetationWorld&) = delete;

private:
    platform::gfx::NullDevice m_Device{640, 480};
    Tamber::Testing::tbTestManagers m_Managers;
};

// The three levels of detail of one shipped tree, grown and released; the
// counter "frame_share" is the time as a share of one 33 ms frame.
void BM_GrowShippedTree(benchmark::State& state) {
    const char* name = kShippedTrees[state.range(0)];
    VegetationWorld world;
    std::string error;
    const std::unique_ptr<pg::tbTreeRecord> tree =
        tools::treegen::LoadTreeDescription(WHIRLCREST_TREE_DESCRIPTIONS, name, error);
    if (!tree) {
        state.SkipWithError(error.c_str());
        return;
    }
    pg::tbProceduralGardensManager* manager = pg::tbProceduralGardensManager::GetInstance();
    pg::tbBranchPartDesc part;
    part.tree = tree.get();
    const std::wstring wideName = platform::os::FromUtf8(name);
    for (auto _ : state) {
        for (int level = 1; level <= 3; ++level) {
            pg::tbIMeshDataBranch* data =
                manager->CreateMeshDataBranch(wideName + std::to_wstring(level) + L" MD", {part},
                                              static_cast<float>(level), 0.0f, 0, nullptr);
            benchmark::DoNotOptimize(data);
            manager->DeleteMeshDataBranch(data, 0);
        }
    }
    state.SetLabel(name);
    state.counters["frame_share"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrameSeconds,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GrowShippedTree)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

}  // namespace
