#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/gfx/DeviceFactory.h"
#include "platform/gfx_testing/RawGlBaseline.h"
#include "platform/window/Window.h"

namespace bench {

// A cube of 24 vertices in the 60-byte mesh layout and 36 16-bit indices:
// the small mesh the draw benchmarks draw over and over.
struct SmallMesh {
    std::vector<std::uint8_t> vertices;
    std::vector<std::uint16_t> indices;
};

inline SmallMesh MakeSmallMesh() {
    SmallMesh mesh;
    const float corners[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                 {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
    const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 4, 7, 3},
                             {1, 2, 6, 5}, {3, 7, 6, 2}, {0, 1, 5, 4}};
    const float uvs[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    for (int f = 0; f < 6; ++f) {
        for (int c = 0; c < 4; ++c) {
            float vertex[15] = {};
            std::memcpy(vertex, corners[faces[f][c]], sizeof(float) * 3);
            vertex[3] = 1.0f;
            vertex[7] = uvs[c][0];
            vertex[8] = uvs[c][1];
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(vertex);
            mesh.vertices.insert(mesh.vertices.end(), bytes, bytes + sizeof(vertex));
        }
        const auto base = static_cast<std::uint16_t>(4 * f);
        for (std::uint16_t i : {0, 1, 2, 0, 2, 3}) {
            mesh.indices.push_back(static_cast<std::uint16_t>(base + i));
        }
    }
    return mesh;
}

// The small mesh on a device: its vertex and index buffers and the
// declaration of the 60-byte mesh layout.
struct SmallMeshBuffers {
    std::unique_ptr<platform::gfx::VertexBuffer> vertices;
    std::unique_ptr<platform::gfx::IndexBuffer> indices;
    std::unique_ptr<platform::gfx::VertexDeclaration> declaration;
};

inline SmallMeshBuffers UploadSmallMesh(platform::gfx::Device& device) {
    namespace gfx = platform::gfx;
    const SmallMesh mesh = MakeSmallMesh();
    SmallMeshBuffers buffers;
    buffers.vertices = device.CreateVertexBuffer(mesh.vertices.size(), gfx::BufferUsage::Static);
    std::memcpy(buffers.vertices->Lock(), mesh.vertices.data(), mesh.vertices.size());
    buffers.vertices->Unlock();
    buffers.indices = device.CreateIndexBuffer(mesh.indices.size() * 2, gfx::IndexFormat::Index16,
                                               gfx::BufferUsage::Static);
    std::memcpy(buffers.indices->Lock(), mesh.indices.data(), mesh.indices.size() * 2);
    buffers.indices->Unlock();
    const gfx::VertexElement elements[] = {{0, 0, gfx::DeclType::Float4, gfx::DeclUsage::Position, 0},
                                           {0, 16, gfx::DeclType::Float3, gfx::DeclUsage::Normal, 0},
                                           {0, 28, gfx::DeclType::Float2, gfx::DeclUsage::TexCoord, 0},
                                           {0, 36, gfx::DeclType::Float3, gfx::DeclUsage::Tangent, 0},
                                           {0, 48, gfx::DeclType::Float3, gfx::DeclUsage::Binormal, 0}};
    buffers.declaration = device.CreateVertexDeclaration(elements);
    return buffers;
}

// A hidden window with a GL context; skips the benchmark when none can be
// made.
inline std::unique_ptr<platform::window::Window> OpenHiddenWindow(benchmark::State& state,
                                                                  const char* caption, int width = 64,
                                                                  int height = 64) {
    platform::window::WindowDesc desc;
    desc.caption = caption;
    desc.width = width;
    desc.height = height;
    desc.hidden = true;
    std::string error;
    auto window = platform::window::Window::Create(desc, error);
    if (window == nullptr) {
        state.SkipWithError(error.c_str());
    }
    return window;
}

// A hidden window and the GL device drawing into it, its back buffer of the
// window's size.
struct HiddenDevice {
    std::unique_ptr<platform::window::Window> window;
    std::unique_ptr<platform::gfx::Device> device;
};

// Skips the benchmark and leaves the device null when either cannot be made.
inline HiddenDevice OpenHiddenDevice(benchmark::State& state, const char* caption, int width = 64,
                                     int height = 64) {
    HiddenDevice opened;
    opened.window = OpenHiddenWindow(state, caption, width, height);
    if (opened.window == nullptr) {
        return opened;
    }
    platform::gfx::GlDeviceDesc desc;
    desc.backBufferWidth = width;
    desc.backBufferHeight = height;
    std::string error;
    opened.device = platform::gfx::CreateGlDevice(desc, error);
    if (opened.device == nullptr) {
        state.SkipWithError(error.c_str());
    }
    return opened;
}

// What the last draw of a draw benchmark leaves at the centre of the 64 x 64
// target: the second texture's colour. A benchmark whose draws were all
// rejected (as they were while the depth buffer went uncleared) reads back
// something else and reports nothing.
inline constexpr platform::gfx::Color32 kLastDrawColour = 0xFF40C080u;
inline constexpr platform::gfx::Rect kCentrePixel{32, 32, 33, 33};

inline void CheckLastDraw(benchmark::State& state, platform::gfx::Color32 centre) {
    if (centre != kLastDrawColour) {
        const std::string error =
            fmt::format("the draws left {:08X} at the target's centre, not {:08X}", centre, kLastDrawColour);
        state.SkipWithError(error.c_str());
    }
}

// Sets the benchmark's draws-per-second counter.
inline void ReportDrawRate(benchmark::State& state, int drawsPerIteration) {
    state.counters["draws_per_second"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * drawsPerIteration, benchmark::Counter::kIsRate);
}

// The baseline every draw benchmark compares with: the small mesh drawn
// straight with OpenGL, `drawsPerIteration` draws per iteration, its
// textures sampled as the engine side samples its own.
inline void RunRawGlDraws(benchmark::State& state, const char* caption, int drawsPerIteration,
                          platform::gfx::testing::RawGlBaseline::Sampling sampling) {
    auto window = OpenHiddenWindow(state, caption);
    if (window == nullptr) {
        return;
    }
    const SmallMesh mesh = MakeSmallMesh();
    std::string error;
    auto baseline =
        platform::gfx::testing::RawGlBaseline::Create(mesh.vertices, mesh.indices, error, sampling);
    if (baseline == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::uint32_t centre = 0;
    for (auto _ : state) {
        centre = baseline->Draw(drawsPerIteration);
    }
    CheckLastDraw(state, centre);
    ReportDrawRate(state, drawsPerIteration);
}

}  // namespace bench
