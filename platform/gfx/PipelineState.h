#pragma once

#include <array>
#include <cstdint>

#include "platform/gfx/Device.h"

namespace platform::gfx {

// Everything a device keeps between calls, with Direct3D's defaults. Shared
// by the backends so that every one answers the getters alike.
struct PipelineState {
    struct Stream {
        VertexBuffer* buffer = nullptr;
        std::uint32_t offset = 0;
        std::uint32_t stride = 0;
    };

    std::array<std::uint32_t, kRenderStateCount> renderStates{};
    std::array<std::array<std::uint32_t, kSamplerStateCount>, kSamplerCount> samplerStates{};
    std::array<Texture*, kSamplerCount> textures{};
    std::array<Stream, kStreamCount> streams{};
    std::array<float, std::size_t{4} * kVertexRegisterCount> vertexRegisters{};
    std::array<float, std::size_t{4} * kPixelRegisterCount> pixelRegisters{};
    Viewport viewport;
    Rect scissor;
    math::Plane clipPlane;
    VertexShader* vertexShader = nullptr;
    PixelShader* pixelShader = nullptr;
    VertexDeclaration* declaration = nullptr;
    IndexBuffer* indices = nullptr;
    Surface* renderTarget = nullptr;
    Surface* depthStencil = nullptr;

    // Direct3D's initial states; targets, viewport and scissor cover a back
    // buffer of that size.
    static PipelineState Defaults(int width, int height);

    // Clears every reference to a resource that is going away.
    void Forget(const void* resource);

    // Register writes clipped to the file; returns the registers written.
    static int WriteRegisters(float* file, int fileRegisters, int start, const float* values, int count);
    static void ReadRegisters(const float* file, int fileRegisters, int start, float* values, int count);
};

// Whether a render-state or sampler-state number is in range.
bool IsRenderStateIndex(RenderState state);
bool IsSamplerIndex(int sampler);
bool IsSamplerStateIndex(SamplerState state);

}  // namespace platform::gfx
