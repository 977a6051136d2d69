// Microseconds per frame of the park's terrain (Level 1's maps, 256 patches)
// drawn through the engine (material, mesh data's shared state, one strip per
// patch), against the same strips of the same vertex and index data drawn
// straight with OpenGL (RawGlTerrainStrips) in the same process and context.
// Run with SDL_VIDEODRIVER=offscreen where there is no display.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "bench/support/BenchScene.h"
#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/core/Element/Instance.h"
#include "engine/renderstate/RenderStateManager/RenderStateManager.h"
#include "engine/renderstate/RenderStateManager/SceneConstants.h"
#include "engine/terrain/tests/TerrainTestSupport.h"
#include "platform/gfx_testing/RawGlTerrainStrips.h"
#include "platform/math/Matrix.h"

namespace {

namespace gfx = platform::gfx;
namespace pm = platform::math;
namespace terrain = Tamber::Terrain;

constexpr int kSize = 256;
constexpr gfx::Color32 kClear = 0xFF000000u;
// A pixel in the lower half of the frame, where the ground is.
constexpr int kProbeX = kSize / 2;
constexpr int kProbeRow = kSize * 3 / 4;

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

void CheckDrawn(benchmark::State& state, gfx::Color32 probe) {
    if (probe == kClear) {
        state.SkipWithError(
            fmt::format("the ground left the clear colour at ({}, {})", kProbeX, kProbeRow).c_str());
    }
}

void EngineTerrainDraw(benchmark::State& state) {
    const bench::HiddenDevice opened = bench::OpenHiddenDevice(state, "terrain_draw", kSize, kSize);
    gfx::Device* device = opened.device.get();
    if (device == nullptr) {
        return;
    }
    {
        const Park park = BuildPark(*device);
        if (park.terrain == nullptr) {
            state.SkipWithError("the park's terrain has no group");
            return;
        }
        auto* states = Tamber::RenderState::tbRenderStateManager::GetInstance();
        std::vector<gfx::Color32> pixel;
        // As a frame draws the terrain: the scene constants, every instance
        // seen, then the terrain manager's draw.
        auto frame = [&] {
            device->Clear(gfx::kClearTarget | gfx::kClearDepth, kClear, 1.0f, 0);
            device->BeginScene();
            states->Render(0);
            Tamber::RenderState::LoadFixedConstants(*device);
            Tamber::RenderState::LoadLightingConstants(*device, *states);
            for (Tamber::tbInstance* instance : park.session->Instances()) {
                instance->Fire(Tamber::Events::kRender);
            }
            park.session->Manager()->Render(0);
            device->EndScene();
            // Reading a pixel back waits for the draws, as on the raw side.
            device->ReadPixels(device->BackBuffer(),
                               gfx::Rect{kProbeX, kProbeRow, kProbeX + 1, kProbeRow + 1}, pixel);
        };
        // The first frame builds the driver's shader variants.
        frame();
        for (auto _ : state) {
            frame();
        }
        CheckDrawn(state, pixel.empty() ? kClear : pixel[0]);
        if (device->FallbackDrawCount() != 0) {
            state.SkipWithError("a terrain shader fell back");
        }
        state.counters["patches"] = MeshData(park)->GetPatchCount();
    }
}

// The mesh data's own vertices and strips, and each patch's matrix as the
// engine sets it for the terrain's instance at the origin.
void RawGlTerrainDraw(benchmark::State& state) {
    const bench::HiddenDevice opened = bench::OpenHiddenDevice(state, "terrain_draw", kSize, kSize);
    if (opened.device == nullptr) {
        return;
    }
    const Park park = BuildPark(*opened.device);
    if (park.terrain == nullptr) {
        state.SkipWithError("the park's terrain has no group");
        return;
    }
    terrain::tbTerrainMeshDataPlatform* data = MeshData(park);
    data->SelectLevels();
    const terrain::tbTerrainPatches& patches = data->GetPatches();
    const auto& levels = data->GetLevels();
    const Tamber::tbICamera* eye = Tamber::Camera::tbCameraManager::GetInstance()->GetActiveCamera();
    const pm::Matrix viewProjection = eye->GetViewMatrix() * eye->GetProjectionMatrix();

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
        raw.strip = static_cast<int>(patch.level);
        const pm::Matrix world = pm::Scaling(terrain::kCellSize, 1.0f, terrain::kCellSize) *
                                 pm::Translation(patch.box.min.x, 0.0f, patch.box.min.z);
        const pm::Matrix matrix = world * viewProjection;
        std::memcpy(raw.worldViewProjection.data(), &matrix.m[0][0], sizeof(raw.worldViewProjection));
    }
    std::string error;
    auto raw = gfx::testing::RawGlTerrainStrips::Create(std::as_bytes(std::span(levels[0].grid)), strips,
                                                        rawPatches, error);
    if (raw == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    const int probeFromBottom = kSize - 1 - kProbeRow;
    std::uint32_t probe = raw->Draw(kProbeX, probeFromBottom);
    for (auto _ : state) {
        probe = raw->Draw(kProbeX, probeFromBottom);
    }
    CheckDrawn(state, probe);
    state.counters["patches"] = static_cast<double>(rawPatches.size());
}

BENCHMARK(EngineTerrainDraw)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(RawGlTerrainDraw)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
