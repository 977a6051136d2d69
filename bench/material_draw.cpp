// Draw calls per second of a small textured mesh drawn with a material
// through the engine (the material's apply on its user's render event, the
// render-state manager's apply step, one instance matrix, an indexed draw),
// against the same draws made straight with OpenGL in the same process. Two
// materials alternate, as two textures do on the raw side, which samples
// them as the materials do: 16 x 16 with their mip chain, trilinearly. Run
// with SDL_VIDEODRIVER=offscreen where there is no display.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchScene.h"
#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Root/TamberPlatform.h"
#include "engine/material/Material/IMaterial.h"
#include "engine/material/MaterialManager/MaterialManager.h"
#include "engine/material/Texture/ITexture.h"
#include "engine/material/Texture/TexturePlatform.h"
#include "engine/renderstate/RenderStateManager/RenderStateManager.h"
#include "engine/testing/TestManagers.h"
#include "platform/gfx/DeviceFactory.h"
#include "platform/gfx/Resources.h"
#include "platform/image/ImageFiles.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"
#include "platform/window/Window.h"

namespace {

using namespace platform;
namespace fs = std::filesystem;

constexpr int kDrawsPerIteration = 200;
// A 16 x 16 texture's levels down to 1 x 1.
constexpr int kMipLevels = 5;
constexpr int kLinear = 2;

// The benchmark's own data set: a shader pair and two textures.
fs::path WriteBenchData() {
    fs::path root = fs::temp_directory_path() / "whirlcrest-material-bench";
    std::string error;
    const std::string vs =
        "void main() {\n"
        "    gl_Position = TransformByRegisters(vec4(a_Position.xyz, 1.0), 8);\n"
        "    v_TexCoord0 = a_TexCoord0;\n"
        "}\n";
    const std::string ps = "uniform sampler2D s0;\nvoid main() { o_Color = texture(s0, v_TexCoord0.xy); }\n";
    os::WriteFileAtomically(root / "Bench.vsh", std::vector<std::uint8_t>(vs.begin(), vs.end()), error);
    os::WriteFileAtomically(root / "Bench.psh", std::vector<std::uint8_t>(ps.begin(), ps.end()), error);
    const std::array<std::uint32_t, 2> colours{0xFF8040C0u, 0xFF40C080u};
    for (std::size_t i = 0; i < 2; ++i) {
        image::WriteTga(root / ("Bench" + std::to_string(i) + ".tga"), 16, 16,
                        std::vector<std::uint32_t>(std::size_t{16} * 16, colours[i]), error);
    }
    return root;
}

// Loaded with all of its levels and filtered linearly within and between
// them.
bool SampledAsTheRawSide(const Tamber::Material::tbMaterialManager& materials, const std::wstring& name) {
    const auto* texture =
        dynamic_cast<const Tamber::Material::tbTexturePlatform*>(materials.FindTexture(name));
    return texture != nullptr && texture->GetDeviceTexture() != nullptr &&
           texture->GetDeviceTexture()->Levels() == kMipLevels && texture->GetMinFilter() == kLinear &&
           texture->GetMagFilter() == kLinear && texture->GetMipFilter() == kLinear;
}

void EngineMaterialDraws(benchmark::State& state) {
    const bench::HiddenDevice opened = bench::OpenHiddenDevice(state, "material_draw");
    gfx::Device* device = opened.device.get();
    if (device == nullptr) {
        return;
    }
    const fs::path previousData = os::DataRoot();
    os::SetDataRoot(WriteBenchData());
    Tamber::Testing::tbTestManagers managers;
    managers.WithRenderingCore();
    Tamber::TamberInitDirectX(device, opened.window.get(), 64, 64, 0);
    auto* materials = managers.Create<Tamber::Material::tbMaterialManager>();
    materials->Initialize();
    auto* states = Tamber::RenderState::tbRenderStateManager::GetInstance();

    std::array<Tamber::tbEventManager, 2> users;
    for (std::size_t i = 0; i < 2; ++i) {
        const std::wstring texture = L"Bench" + std::to_wstring(i) + L".tga";
        auto* material = materials->CreateSimpleMaterial(L"Bench " + std::to_wstring(i), texture,
                                                         L"Bench.vsh", L"Bench.psh", 0, 0, 0, nullptr);
        users[i].QueueRegisterEvents(dynamic_cast<Tamber::tbIProcess*>(material));
        users[i].Fire(Tamber::Events::kApplyQueued);
        if (!SampledAsTheRawSide(*materials, texture)) {
            state.SkipWithError("the materials' textures are not sampled as the raw side samples its own");
        }
    }

    bench::SmallMeshBuffers mesh = bench::UploadSmallMesh(*device);
    float matrix[16] = {0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0.5f, 0, 0, 0, 1};
    std::vector<gfx::Color32> pixel;
    for (auto _ : state) {
        device->Clear(gfx::kClearTarget | gfx::kClearDepth, 0xFF000000u, 1.0f, 0);
        for (int i = 0; i < kDrawsPerIteration; ++i) {
            users[static_cast<std::size_t>(i & 1)].Fire(Tamber::Events::kRender);
            states->ApplyStates(0);
            matrix[3] = static_cast<float>(i % 7) * 0.01f;
            device->SetVertexShaderConstants(8, matrix, 4);
            device->SetVertexDeclaration(mesh.declaration.get());
            device->SetStreamSource(0, mesh.vertices.get(), 0, 60);
            device->SetIndices(mesh.indices.get());
            device->DrawIndexedPrimitive(gfx::PrimitiveType::TriangleList, 0, 0, 24, 0, 12);
        }
        // Reading the centre back waits for the draws, as on the raw side.
        device->ReadPixels(device->BackBuffer(), bench::kCentrePixel, pixel);
    }
    bench::CheckLastDraw(state, pixel.empty() ? 0 : pixel[0]);
    if (device->FallbackDrawCount() != 0) {
        state.SkipWithError("the benchmark shaders fell back");
    }
    bench::ReportDrawRate(state, kDrawsPerIteration);

    mesh = {};
    materials->Shutdown();
    Tamber::Tamber::GetInstance()->Shutdown();
    os::SetDataRoot(previousData);
}

void RawGlDraws(benchmark::State& state) {
    bench::RunRawGlDraws(state, "material_draw", kDrawsPerIteration,
                         gfx::testing::RawGlBaseline::Sampling::TrilinearMips);
}

BENCHMARK(EngineMaterialDraws)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(RawGlDraws)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
