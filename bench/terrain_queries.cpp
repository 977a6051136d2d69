#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Root/PickTypes.h"
#include "engine/terrain/TerrainMeshData/TerrainPatches.h"
#include "engine/terrain/TerrainMeshData/TerrainQueries.h"

namespace {

namespace terrain = Tamber::Terrain;

// A park-sized ground: 257 x 257 texels (256 patches) of rolling hills, at
// Level 1's height scale.
const terrain::tbTerrainPatches& Park() {
    static const terrain::tbTerrainPatches patches = [] {
        constexpr int kSize = 257;
        std::vector<std::uint8_t> bits;
        bits.reserve(static_cast<std::size_t>(kSize) * kSize * 4);
        for (int row = 0; row < kSize; ++row) {
            for (int column = 0; column < kSize; ++column) {
                const float height = 60.0f + 25.0f * std::sin(0.07f * static_cast<float>(column)) +
                                     20.0f * std::cos(0.05f * static_cast<float>(row));
                const auto grey = static_cast<std::uint8_t>(height);
                bits.insert(bits.end(), {grey, grey, grey, 255});
            }
        }
        return terrain::BuildPatches({bits.data(), kSize * 4, kSize, kSize}, 1.5f, 30.0f);
    }();
    return patches;
}

// One ground height: the unit the ray queries are compared with.
void BM_GroundHeight(benchmark::State& state) {
    const terrain::tbTerrainPatches& park = Park();
    float x = -1000.0f;
    for (auto _ : state) {
        float height = 0.0f;
        float slope = 0.0f;
        benchmark::DoNotOptimize(terrain::TerrainHeight(park, height, slope, x, 137.5f));
        benchmark::DoNotOptimize(height);
        x = x > 1000.0f ? -1000.0f : x + 3.7f;
    }
}
BENCHMARK(BM_GroundHeight);

// The vehicles' ground probe: 20 units straight down through the ground,
// placed by one ground height (so it costs one BM_GroundHeight more).
void BM_VerticalProbe(benchmark::State& state) {
    const terrain::tbTerrainPatches& park = Park();
    float x = -1000.0f;
    for (auto _ : state) {
        float height = 0.0f;
        float slope = 0.0f;
        terrain::TerrainHeight(park, height, slope, x, 137.5f);
        Tamber::tbPickResult result;
        int tests = 0;
        terrain::IntersectTerrain(park, result, {{x, height + 10.0f, 137.5f}, {x, height - 10.0f, 137.5f}},
                                  tests);
        benchmark::DoNotOptimize(result.hit);
        x = x > 1000.0f ? -1000.0f : x + 3.7f;
    }
}
BENCHMARK(BM_VerticalProbe);

// A camera's look: 1,000 units at a shallow angle over the hills, ending
// above them, so every cell under it is walked. Reports the cells crossed.
void BM_ObliqueRay(benchmark::State& state) {
    const terrain::tbTerrainPatches& park = Park();
    const Tamber::tbPickRay ray{{-600.0f, 300.0f, -450.0f}, {200.0f, 240.0f, 150.0f}};
    int tests = 0;
    for (auto _ : state) {
        Tamber::tbPickResult result;
        terrain::IntersectTerrain(park, result, ray, tests);
        benchmark::DoNotOptimize(result.hit);
    }
    // 800 along x and 600 along z: 80 + 60 cell lines crossed.
    constexpr double kCells = 141.0;
    state.counters["cells"] = kCells;
    state.counters["time_per_cell"] =
        benchmark::Counter(kCells * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ObliqueRay);

}  // namespace
