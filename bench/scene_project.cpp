/*
 * Times the parsing of a large scene project held in memory against a plain copy of the same
 * bytes. The project is built in code and serialised once, on first use, and both benchmarks share
 * that one buffer. Each fetches it before its loop, so building stays outside the timings, and
 * both report bytes processed, which makes their throughputs directly comparable.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/project/SceneFile/SceneFile.h"
#include "engine/project/SceneFile/SceneRecordImages.h"

namespace {

namespace P = Tamber::Project;

// A scene of 300 models, each with one material layer and two meshes, and
// 5,000 placements of them, as the writer stores it.
std::vector<std::uint8_t> LargeProject() {
    P::tbSceneFile file;
    auto scene = std::make_unique<P::tbScene>();
    scene->textures.emplace_back().fileName = L"Textures\\park.dds";
    for (int m = 0; m < P::Capacity::kModels; ++m) {
        P::tbModelImages& model = scene->models.emplace_back();
        P::PutWideName(model.image, 0, P::kModelNameField, L"Model " + std::to_wstring(m));
        P::PutI32(model.image, P::kModelKind, 2);
        P::tbImage& layer = model.layers.emplace_back(P::RecordSize::kMaterialLayer);
        // Texture slots lie 4 bytes apart: the first gets index 0, the scene's one texture, the
        // second -1.
        P::PutI32(layer, P::kLayerTextures, 0);
        P::PutI32(layer, P::kLayerTextures + 4, -1);
        for (int i = 0; i < 2; ++i) {
            P::tbMeshImages& mesh = model.meshes.emplace_back();
            P::PutWideName(mesh.image, 0, P::kNameField, L"Models\\Part" + std::to_wstring(i) + L".x");
        }
    }
    for (int p = 0; p < P::Capacity::kPlacements; ++p) {
        P::tbPlacementRecord& placement = scene->placements.emplace_back();
        // Models are dealt out in turn: with 300 of them, placement 301 uses model 1.
        placement.modelIndex = p % P::Capacity::kModels;
        placement.name = L"Placed " + std::to_wstring(p);
        placement.position = {static_cast<float>(p), 60.0f, static_cast<float>(p % 100)};
        placement.scale = {1.0f, 1.0f, 1.0f};
    }
    file.scenes.push_back(std::move(scene));
    file.sceneBlocks.emplace_back(P::RecordSize::kProjectBlock);
    std::vector<std::uint8_t> bytes;
    std::string error;
    // A failed write ends the run, since neither benchmark would have a valid project to measure.
    if (!P::WriteSceneFile(file, bytes, error)) {
        std::abort();
    }
    return bytes;
}

// The library may call a benchmark function several times to settle its iteration count; the
// static keeps the project from being rebuilt.
const std::vector<std::uint8_t>& Project() {
    static const std::vector<std::uint8_t> bytes = LargeProject();
    return bytes;
}

void BM_ReadSceneProject(benchmark::State& state) {
    const std::vector<std::uint8_t>& bytes = Project();
    for (auto _ : state) {
        std::string error;
        // The result dies at the end of each iteration, so freeing it is timed too.
        auto file = P::ReadSceneFile(bytes, "Bench/Large.ttl", error);
        benchmark::DoNotOptimize(file);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadSceneProject)->Unit(benchmark::kMillisecond);

// The floor: copying the same bytes once into fresh memory.
void BM_CopySceneProjectBytes(benchmark::State& state) {
    const std::vector<std::uint8_t>& bytes = Project();
    for (auto _ : state) {
        // Allocation, the vector's zero fill and freeing are timed along with the copy.
        std::vector<std::uint8_t> copy(bytes.size());
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_CopySceneProjectBytes)->Unit(benchmark::kMillisecond);

}  // namespace
