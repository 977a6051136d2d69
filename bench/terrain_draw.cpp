// Microseconds per frame of the park's terrain (Level 1's maps, 256 patches)
// drawn through the engine (material, mesh data's shared state, one strip per
// patch), against the same frame drawn straight with OpenGL
// (RawGlTerrainStrips) in the same process and context: the terrain's own
// program, textures, samplers and state as the engine's frame left them, the
// same vertex and index data and each patch's registers as the mesh data
// sets them. Both must draw the same pixels.
// Run with SDL_VIDEODRIVER=offscreen where there is no display.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "bench/support/BenchScene.h"
#include "bench/support/SceneFrame.h"
#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/core/Element/Instance.h"
#include "engine/terrain/tests/TerrainTestSupport.h"
#include "platform/gfx/ShaderContract.h"
#include "platform/gfx/ShaderRegisters.h"
#include "platform/gfx_testing/RawGlTerrainStrips.h"
#include "platform/math/Matrix.h"

namespace {

namespace gfx = platform::gfx;
namespace pm = platform::math;
namespace terrain = Tamber::Terrain;
namespace registers = platform::gfx::registers;

constexpr int kSize = 256;
constexpr gfx::Color32 kClear = 0xFF000000u;
// Pixels (column, row from the top) in the lower half of the frame, where
// the ground is; the first is the one each frame reads back.
constexpr std::array<std::array<int, 2>, 4> kProbes = {{
    {kSize / 2, kSize * 3 / 4},
    {kSize / 4, kSize * 7 / 8},
    {kSize * 3 / 4, kSize * 5 / 8},
    {kSize / 2, kSize - 8},
}};

// The park as the level build makes it, seen from above its south edge.
struct Park {
    std::unique_ptr<terrain_test::TerrainSession> session;
    terrain::tbTerrain* terrain = nullptr;
};

Park BuildPark(gfx::Device& device) {
    setenv("WHIRLCREST_DATA", WHIRLCREST_BENCH_DATA_DIR, 1);
    setenv("WHIRLCREST_HOME", WHIRLCREST_BENCH_HOME, 1);
    Park park;
    park.session = std::make_unique<terrain_test::TerrainSession>(&device);
    park.terrain = park.session->BuildPark();
    return park;
}

terrain::tbTerrainMeshDataPlatform* MeshData(const Park& park) {
    return dynamic_cast<terrain::tbTerrainMeshDataPlatform*>(park.terrain->GetGroup(0)->GetMeshData());
}

gfx::Color32 ReadPixel(gfx::Device& device, int x, int y) {
    std::vector<gfx::Color32> pixel;
    device.ReadPixels(device.BackBuffer(), gfx::Rect{x, y, x + 1, y + 1}, pixel);
    return pixel.empty() ? kClear : pixel[0];
}

std::vector<gfx::Color32> ReadProbes(gfx::Device& device) {
    std::vector<gfx::Color32> pixels;
    pixels.reserve(kProbes.size());
    for (const auto& [x, y] : kProbes) {
        pixels.push_back(ReadPixel(device, x, y));
    }
    return pixels;
}

// As a frame draws the terrain: the scene constants, every instance seen,
// then the terrain manager's draw.
void DrawEngineTerrain(gfx::Device& device, const Park& park) {
    bench::BeginSceneFrame(device, kClear);
    for (Tamber::tbInstance* instance : park.session->Instances()) {
        instance->Fire(Tamber::Events::kRender);
    }
    park.session->Manager()->Render(0);
    device.EndScene();
}

// Reading a pixel back waits for the draws, as on the raw side.
gfx::Color32 DrawEngineFrame(gfx::Device& device, const Park& park) {
    DrawEngineTerrain(device, park);
    return ReadPixel(device, kProbes[0][0], kProbes[0][1]);
}

void CheckDrawn(benchmark::State& state, gfx::Color32 probe) {
    if (probe == kClear) {
        state.SkipWithError(
            fmt::format("the ground left the clear colour at ({}, {})", kProbes[0][0], kProbes[0][1])
                .c_str());
    }
}

void EngineTerrainDraw(benchmark::State& state) {
    const bench::HiddenDevice opened = bench::OpenHiddenDevice(state, "terrain_draw", kSize, kSize);
    gfx::Device* device = opened.device.get();
    if (device == nullptr) {
        return;
    }
    const Park park = BuildPark(*device);
    if (park.terrain == nullptr) {
        state.SkipWithError("the park's terrain has no group");
        return;
    }
    // The first frame builds the driver's shader variants.
    gfx::Color32 probe = DrawEngineFrame(*device, park);
    for (auto _ : state) {
        probe = DrawEngineFrame(*device, park);
    }
    CheckDrawn(state, probe);
    if (device->FallbackDrawCount() != 0) {
        state.SkipWithError("a terrain shader fell back");
    }
    state.counters["patches"] = MeshData(park)->GetPatchCount();
}

// A whole GLSL stage as the device compiles it: the stage's prelude, the
// data set's shader file, the stage's epilogue. Empty when the file cannot
// be read.
std::string ShaderStage(const char* file, std::string_view prelude, std::string_view epilogue) {
    std::ifstream in(std::string(WHIRLCREST_BENCH_DATA_DIR) + "/Shaders/" + file, std::ios::binary);
    if (!in) {
        return {};
    }
    std::ostringstream body;
    body << in.rdbuf();
    return std::string(prelude) + body.str() + std::string(epilogue);
}

gfx::testing::RawGlRegisters Transposed(int first, const pm::Matrix& matrix) {
    const pm::Matrix transposed = pm::Transpose(matrix);
    return {first, std::vector<float>(&transposed.m[0][0], &transposed.m[0][0] + 16)};
}

std::array<float, 4> Selector(int level) {
    std::array<float, 4> row{};
    row[static_cast<std::size_t>(std::min(level, terrain::kMorphLevels - 1))] = 1.0f;
    return row;
}

// The registers the mesh data sets before a patch's draw, for the terrain's
// instance at the origin at scale 1.
std::vector<gfx::testing::RawGlRegisters> PatchRegisters(const terrain::tbTerrainPatches& patches, int index,
                                                         const Tamber::tbICamera& eye) {
    const terrain::tbTerrainPatch& patch = patches.patches[static_cast<std::size_t>(index)];
    // The patch's first texel in the colour and detail maps.
    const int column = index % patches.columns;
    const int row = index / patches.columns;
    const float du = static_cast<float>(column * terrain::kPatchCells) / static_cast<float>(patches.mapWidth);
    const float dv = static_cast<float>(row * terrain::kPatchCells) / static_cast<float>(patches.mapHeight);
    const pm::Matrix world = pm::Scaling(terrain::kCellSize, 1.0f, terrain::kCellSize) *
                             pm::Translation(patch.box.min.x, 0.0f, patch.box.min.z);
    const pm::Matrix worldView = world * eye.GetViewMatrix();

    std::vector<gfx::testing::RawGlRegisters> runs;
    runs.push_back({registers::kTerrainTangent.first, {-1.0f, 0.0f, 0.0f, 0.0f}});
    // Selectors, next selectors and morph fractions of the patch and its
    // four edges, fifteen registers in a row.
    gfx::testing::RawGlRegisters levels{registers::kTerrainLevelSelectors.first,
                                        std::vector<float>(std::size_t{15} * 4)};
    const std::array<float, 5> slots = {patch.level, patch.edgeLevels[0], patch.edgeLevels[1],
                                        patch.edgeLevels[2], patch.edgeLevels[3]};
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        const int whole = static_cast<int>(slots[slot]);
        const std::array<float, 4> current = Selector(whole);
        const std::array<float, 4> next = Selector(whole < terrain::kMorphLevels - 1 ? whole + 1 : whole);
        std::copy(current.begin(), current.end(),
                  levels.values.begin() + static_cast<std::ptrdiff_t>(slot * 4));
        std::copy(next.begin(), next.end(),
                  levels.values.begin() + static_cast<std::ptrdiff_t>((5 + slot) * 4));
        levels.values[(10 + slot) * 4] = slots[slot] - static_cast<float>(whole);
    }
    runs.push_back(std::move(levels));
    runs.push_back(Transposed(registers::kWorldViewProjection.first, worldView * eye.GetProjectionMatrix()));
    runs.push_back(Transposed(registers::kTerrainTextureOffset.first, pm::Translation(du, dv, dv)));
    runs.push_back(Transposed(registers::kTerrainWorldView.first, worldView));
    runs.push_back(Transposed(registers::kTerrainWorld.first, world));
    return runs;
}

// The mesh data's own vertices, strips and per-patch registers, drawn
// through the terrain's program, taking the frame's state from the engine's
// frame just drawn, whose pixels the raw ones must match.
void RawGlTerrainDraw(benchmark::State& state) {
    const bench::HiddenDevice opened = bench::OpenHiddenDevice(state, "terrain_draw", kSize, kSize);
    gfx::Device* device = opened.device.get();
    if (device == nullptr) {
        return;
    }
    const Park park = BuildPark(*device);
    if (park.terrain == nullptr) {
        state.SkipWithError("the park's terrain has no group");
        return;
    }
    const std::string vertexStage = ShaderStage("Terrain.vso", gfx::VertexPrelude(), gfx::VertexEpilogue());
    // The terrain draws without the alpha test.
    const std::string pixelStage =
        ShaderStage("Terrain.pso", gfx::FragmentPrelude(), gfx::FragmentEpilogue(false));
    if (vertexStage.empty() || pixelStage.empty()) {
        state.SkipWithError("the terrain's shader files cannot be read");
        return;
    }
    DrawEngineTerrain(*device, park);

    terrain::tbTerrainMeshDataPlatform* data = MeshData(park);
    const terrain::tbTerrainPatches& patches = data->GetPatches();
    const auto& levels = data->GetLevels();
    const Tamber::tbICamera* eye = Tamber::Camera::tbCameraManager::GetInstance()->GetActiveCamera();
    std::vector<std::vector<std::uint16_t>> strips;
    strips.reserve(levels.size());
    for (const terrain::tbTerrainLevel& level : levels) {
        strips.push_back(level.indices);
    }
    // Stream 1 of a patch: its four heights, then its normal, per vertex.
    std::vector<std::array<float, 7>> vertices(patches.patches.size() * terrain::kPatchVertices);
    std::vector<gfx::testing::RawGlStripPatch> rawPatches;
    rawPatches.reserve(patches.patches.size());
    for (std::size_t n = 0; n < patches.patches.size(); ++n) {
        const terrain::tbTerrainPatch& patch = patches.patches[n];
        for (std::size_t v = 0; v < terrain::kPatchVertices; ++v) {
            std::array<float, 7>& vertex = vertices[n * terrain::kPatchVertices + v];
            for (std::size_t level = 0; level < terrain::kMorphLevels; ++level) {
                vertex[level] = patch.heights[level][v];
            }
            const pm::Vec3& normal = patches.normals[n * terrain::kPatchVertices + v];
            vertex[4] = normal.x;
            vertex[5] = normal.y;
            vertex[6] = normal.z;
        }
        gfx::testing::RawGlStripPatch& raw = rawPatches.emplace_back();
        raw.vertices =
            std::as_bytes(std::span(vertices).subspan(n * terrain::kPatchVertices, terrain::kPatchVertices));
        raw.strip = std::clamp(static_cast<int>(patch.level), 0, terrain::kLevelCount - 1);
        raw.registers = PatchRegisters(patches, static_cast<int>(n), *eye);
    }
    std::string error;
    auto raw = gfx::testing::RawGlTerrainStrips::Create(
        vertexStage, pixelStage, std::as_bytes(std::span(levels[0].grid)), strips, rawPatches, error);
    if (raw == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::vector<gfx::Color32> enginePixels = ReadProbes(*device);
    // The device's shaders flip y, so GL's rows of its targets run from the
    // top as the device's do.
    const int probeX = kProbes[0][0];
    const int probeY = kProbes[0][1];
    std::uint32_t probe = raw->Draw(probeX, probeY);
    const std::vector<gfx::Color32> rawPixels = ReadProbes(*device);
    for (std::size_t n = 0; n < kProbes.size(); ++n) {
        if (rawPixels[n] != enginePixels[n]) {
            state.SkipWithError(fmt::format("at ({}, {}) GL drew {:08X} where the engine drew {:08X}",
                                            kProbes[n][0], kProbes[n][1], rawPixels[n], enginePixels[n])
                                    .c_str());
            return;
        }
    }
    for (auto _ : state) {
        probe = raw->Draw(probeX, probeY);
    }
    CheckDrawn(state, probe);
    state.counters["patches"] = static_cast<double>(rawPatches.size());
}

BENCHMARK(EngineTerrainDraw)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(RawGlTerrainDraw)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
