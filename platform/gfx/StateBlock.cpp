/*
 * Saves the pipeline state of a Device into a StateBlock and writes it back later. Capture and
 * Apply walk the same kNamedStates table and the same sampler loops, so what one reads the other
 * restores. The copy is made of plain values and raw pointers, so captured textures, shaders and
 * declarations must still exist when Apply hands them back. A caller that also changes the render
 * target should restore it before Apply, because GlDevice::SetRenderTarget replaces the viewport.
 */
#include "platform/gfx/StateBlock.h"

#include "platform/gfx/PipelineState.h"

namespace platform::gfx {

namespace {

// Capture and Apply both depend on this table: a state missing here is neither saved nor restored,
// and RenderStateValue reports 0 for it.
constexpr RenderState kNamedStates[] = {
    RenderState::ZEnable,
    RenderState::FillMode,
    RenderState::ZWriteEnable,
    RenderState::AlphaTestEnable,
    RenderState::SourceBlend,
    RenderState::DestinationBlend,
    RenderState::CullMode,
    RenderState::ZFunction,
    RenderState::AlphaReference,
    RenderState::AlphaFunction,
    RenderState::AlphaBlendEnable,
    RenderState::FogEnable,
    RenderState::StencilEnable,
    RenderState::StencilFail,
    RenderState::StencilZFail,
    RenderState::StencilPass,
    RenderState::StencilFunction,
    RenderState::StencilReference,
    RenderState::StencilMask,
    RenderState::StencilWriteMask,
    RenderState::ClipPlaneEnable,
    RenderState::ColorWriteEnable,
    RenderState::BlendOperation,
    RenderState::ScissorTestEnable,
    RenderState::SlopeScaleDepthBias,
    RenderState::BlendFactor,
    RenderState::DepthBias,
    RenderState::SeparateAlphaBlendEnable,
    RenderState::SourceBlendAlpha,
    RenderState::DestinationBlendAlpha,
    RenderState::BlendOperationAlpha,
};

}  // namespace

std::span<const RenderState> NamedRenderStates() {
    return kNamedStates;
}

StateBlock StateBlock::Capture(const Device& device) {
    StateBlock block;
    for (RenderState state : kNamedStates) {
        // Values are stored under the state's own number, so DepthBias lands in slot 195 and the
        // gaps between numbers stay 0. Float states travel as raw bits.
        block.m_renderStates[static_cast<std::uint32_t>(state)] = device.GetRenderState(state);
    }
    for (int sampler = 0; sampler < kSamplerCount; ++sampler) {
        // Sampler state numbers begin at 1 (AddressU), so slot 0 is skipped here and in Apply.
        for (std::uint32_t s = 1; s < kSamplerStateCount; ++s) {
            block.m_samplerStates[sampler][s] = device.GetSamplerState(sampler, static_cast<SamplerState>(s));
        }
        block.m_textures[sampler] = device.GetTexture(sampler);
    }
    block.m_viewport = device.GetViewport();
    block.m_scissor = device.GetScissorRect();
    block.m_vertexShader = device.GetVertexShader();
    block.m_pixelShader = device.GetPixelShader();
    block.m_declaration = device.GetVertexDeclaration();
    return block;
}

void StateBlock::Apply(Device& device) const {
    for (RenderState state : kNamedStates) {
        device.SetRenderState(state, m_renderStates[static_cast<std::uint32_t>(state)]);
    }
    for (int sampler = 0; sampler < kSamplerCount; ++sampler) {
        for (std::uint32_t s = 1; s < kSamplerStateCount; ++s) {
            device.SetSamplerState(sampler, static_cast<SamplerState>(s), m_samplerStates[sampler][s]);
        }
        device.SetTexture(sampler, m_textures[sampler]);
    }
    device.SetViewport(m_viewport);
    device.SetScissorRect(m_scissor);
    device.SetVertexShader(m_vertexShader);
    device.SetPixelShader(m_pixelShader);
    device.SetVertexDeclaration(m_declaration);
}

// Reads the saved copy, not the device. A number outside the table's range gives 0, the same
// answer as a state that was not captured.
std::uint32_t StateBlock::RenderStateValue(RenderState state) const {
    return IsRenderStateIndex(state) ? m_renderStates[static_cast<std::uint32_t>(state)] : 0u;
}

}  // namespace platform::gfx
