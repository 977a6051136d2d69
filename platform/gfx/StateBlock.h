#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/gfx/Device.h"

namespace platform::gfx {

// A saved copy of the device's pipeline state: every named render state, the
// sampler states and textures of all samplers, the viewport, the scissor
// rectangle, both shaders and the vertex declaration. Not saved: render
// targets, streams, indices and constants. Works over any Device.
class StateBlock {
public:
    static StateBlock Capture(const Device& device);
    // Sets every saved value on the device again.
    void Apply(Device& device) const;

    std::uint32_t RenderStateValue(RenderState state) const;

private:
    std::array<std::uint32_t, kRenderStateCount> m_renderStates{};
    std::array<std::array<std::uint32_t, kSamplerStateCount>, kSamplerCount> m_samplerStates{};
    std::array<Texture*, kSamplerCount> m_textures{};
    Viewport m_viewport;
    Rect m_scissor;
    VertexShader* m_vertexShader = nullptr;
    PixelShader* m_pixelShader = nullptr;
    VertexDeclaration* m_declaration = nullptr;
};

// The render states a StateBlock saves, in the order it applies them.
std::span<const RenderState> NamedRenderStates();

}  // namespace platform::gfx
