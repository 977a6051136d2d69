// Draw calls per second of a small textured mesh through the graphics device
// (shaders, texture, render states, one instance matrix, indexed draw: what a
// material's apply and a mesh's draw cost), against the same draws made
// straight with OpenGL in the same process. Run with SDL_VIDEODRIVER=offscreen
// where there is no display.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchScene.h"
#include "platform/gfx/DeviceFactory.h"
#include "platform/window/Window.h"

namespace {

using namespace platform;

// Both benchmarks use this count, so their rates compare; it also spreads each iteration's one
// clear and one pixel read over 200 draws.
constexpr int kDrawsPerIteration = 200;

void DeviceDraws(benchmark::State& state) {
    // Declared before the mesh, shaders and textures, so it is destroyed after them and the device
    // outlives what it created.
    const bench::HiddenDevice opened = bench::OpenHiddenDevice(state, "gfx_draw");
    gfx::Device* device = opened.device.get();
    if (device == nullptr) {
        return;
    }
    bench::SmallMeshBuffers mesh = bench::UploadSmallMesh(*device);
    // The 8 is the first of the four constant registers that hold the matrix; it must match the
    // register passed to SetVertexShaderConstants below.
    auto vs =
        device->CreateVertexShader("bench.vsh",
                                   "void main() {\n"
                                   "    gl_Position = TransformByRegisters(vec4(a_Position.xyz, 1.0), 8);\n"
                                   "    v_TexCoord0 = a_TexCoord0;\n"
                                   "}\n");
    auto ps = device->CreatePixelShader("bench.psh",
                                        "uniform sampler2D s0;\n"
                                        "void main() { o_Color = texture(s0, v_TexCoord0.xy); }\n");
    std::array<std::unique_ptr<gfx::Texture>, 2> textures;
    const std::array<std::uint32_t, 2> colours{0xFF8040C0u, 0xFF40C080u};
    for (std::size_t i = 0; i < 2; ++i) {
        const std::vector<std::uint32_t> texels(std::size_t{16} * 16, colours[i]);
        textures[i] = device->CreateTexture(16, 16, 1, gfx::Format::A8R8G8B8, gfx::Usage::Default);
        // Sizes are in bytes: a row is 16 texels of 4 bytes, 64, and the whole level is 64 * 16 =
        // 1024.
        textures[i]->Upload(0, gfx::CubeFace::PositiveX, texels.data(), 64, 64 * 16);
    }
    // The sampling here has to stay comparable with the OneLinearLevel mode that the raw side asks
    // for.
    device->SetSamplerState(0, gfx::SamplerState::MinFilter, 2);
    device->SetSamplerState(0, gfx::SamplerState::MagFilter, 2);
    float matrix[16] = {0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0.5f, 0, 0, 0, 1};
    std::vector<gfx::Color32> pixel;
    for (auto _ : state) {
        device->Clear(gfx::kClearTarget | gfx::kClearDepth, 0xFF000000u, 1.0f, 0);
        for (int i = 0; i < kDrawsPerIteration; ++i) {
            // All state is set again for every draw, even where the value is unchanged, because
            // the cost of those calls is part of what is measured.
            device->SetVertexShader(vs.get());
            device->SetPixelShader(ps.get());
            // Odd and even draws take different textures, so the binding changes each time; the
            // last draw, i = 199, uses the second.
            device->SetTexture(0, textures[static_cast<std::size_t>(i & 1)].get());
            device->SetRenderState(gfx::RenderState::CullMode, 3);
            device->SetRenderState(gfx::RenderState::AlphaBlendEnable, 0);
            device->SetRenderState(gfx::RenderState::ZWriteEnable, 1);
            // The shift runs from 0 to 0.06 in steps of 0.01, so consecutive draws never upload
            // the same matrix.
            matrix[3] = static_cast<float>(i % 7) * 0.01f;
            device->SetVertexShaderConstants(8, matrix, 4);
            device->SetVertexDeclaration(mesh.declaration.get());
            device->SetStreamSource(0, mesh.vertices.get(), 0, 60);
            device->SetIndices(mesh.indices.get());
            // Twelve triangles read 36 indices, which refer to 24 vertices of 60 bytes each.
            device->DrawIndexedPrimitive(gfx::PrimitiveType::TriangleList, 0, 0, 24, 0, 12);
        }
        // Reading the centre back waits for the draws, as on the raw side.
        device->ReadPixels(device->BackBuffer(), bench::kCentrePixel, pixel);
    }
    bench::CheckLastDraw(state, pixel.empty() ? 0 : pixel[0]);
    // A fallback draw did not use the shaders above, so its timing would not be comparable and the
    // run is reported as an error.
    if (device->FallbackDrawCount() != 0) {
        state.SkipWithError("the benchmark shaders fell back");
    }
    bench::ReportDrawRate(state, kDrawsPerIteration);
}

void RawGlDraws(benchmark::State& state) {
    bench::RunRawGlDraws(state, "gfx_draw", kDrawsPerIteration,
                         gfx::testing::RawGlBaseline::Sampling::OneLinearLevel);
}

// Real time is used because waiting for the draws to finish may take little processor time on this
// thread.
BENCHMARK(DeviceDraws)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(RawGlDraws)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
