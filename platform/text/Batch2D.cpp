/*
 * Draws lists of coloured, optionally textured triangles in screen space. Callers gather vertices,
 * for instance with AppendQuad, and hand them to DrawTriangles, which captures the device's state,
 * sets its own overlay states, draws straight from the caller's memory and applies the capture
 * again. The vertex declaration is made once in Create and bound for each draw.
 */
#include "platform/text/Batch2D.h"

#include <array>
#include <cstddef>
#include <vector>

#include "platform/gfx/StateBlock.h"

namespace platform::text {
namespace {

using gfx::RenderState;

// Tells the device how Vertex2D lies in memory. Float4 spans x, y, z and rhw and Float2 spans u
// and v, so those members must stay adjacent and in that order.
constexpr std::array<gfx::VertexElement, 3> kElements = {{
    {0, offsetof(Vertex2D, x), gfx::DeclType::Float4, gfx::DeclUsage::PositionTransformed, 0},
    {0, offsetof(Vertex2D, color), gfx::DeclType::Color, gfx::DeclUsage::Color, 0},
    {0, offsetof(Vertex2D, u), gfx::DeclType::Float2, gfx::DeclUsage::TexCoord, 0},
}};

// Sets each state outright, since earlier drawing may have left other values. It restores nothing
// itself, so it belongs between a capture and its Apply.
void SetOverlayStates(gfx::Device& device, gfx::Texture* texture, const gfx::Rect* scissor) {
    device.SetRenderState(RenderState::ZEnable, 0);
    device.SetRenderState(RenderState::ZWriteEnable, 0);
    device.SetRenderState(RenderState::CullMode, static_cast<std::uint32_t>(gfx::Cull::None));
    device.SetRenderState(RenderState::FillMode, static_cast<std::uint32_t>(gfx::FillMode::Solid));
    device.SetRenderState(RenderState::AlphaTestEnable, 0);
    device.SetRenderState(RenderState::StencilEnable, 0);
    device.SetRenderState(RenderState::ClipPlaneEnable, 0);
    device.SetRenderState(RenderState::ColorWriteEnable, gfx::kColorWriteAll);
    device.SetRenderState(RenderState::AlphaBlendEnable, 1);
    device.SetRenderState(RenderState::SeparateAlphaBlendEnable, 0);
    // Source alpha weighs the new colour and its inverse the old one: white with alpha 128 over
    // black gives 255 * 128 / 255 = 128, a mid grey.
    device.SetRenderState(RenderState::SourceBlend, static_cast<std::uint32_t>(gfx::Blend::SourceAlpha));
    device.SetRenderState(RenderState::DestinationBlend,
                          static_cast<std::uint32_t>(gfx::Blend::InverseSourceAlpha));
    device.SetRenderState(RenderState::BlendOperation, static_cast<std::uint32_t>(gfx::BlendOp::Add));
    device.SetRenderState(RenderState::ScissorTestEnable, scissor != nullptr ? 1 : 0);
    if (scissor != nullptr) {
        device.SetScissorRect(*scissor);
    }
    device.SetSamplerState(0, gfx::SamplerState::AddressU,
                           static_cast<std::uint32_t>(gfx::TextureAddress::Clamp));
    device.SetSamplerState(0, gfx::SamplerState::AddressV,
                           static_cast<std::uint32_t>(gfx::TextureAddress::Clamp));
    // Point sampling keeps neighbouring atlas texels from bleeding into a glyph's edge.
    device.SetSamplerState(0, gfx::SamplerState::MinFilter,
                           static_cast<std::uint32_t>(gfx::TextureFilter::Point));
    device.SetSamplerState(0, gfx::SamplerState::MagFilter,
                           static_cast<std::uint32_t>(gfx::TextureFilter::Point));
    device.SetSamplerState(0, gfx::SamplerState::MipFilter,
                           static_cast<std::uint32_t>(gfx::TextureFilter::None));
    device.SetVertexShader(nullptr);
    device.SetPixelShader(nullptr);
    device.SetTexture(0, texture);
}

}  // namespace

std::unique_ptr<Batch2D> Batch2D::Create(gfx::Device& device) {
    std::unique_ptr<gfx::VertexDeclaration> declaration = device.CreateVertexDeclaration(kElements);
    if (declaration == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<Batch2D>(new Batch2D(device, std::move(declaration)));
}

bool Batch2D::DrawTriangles(std::span<const Vertex2D> vertices, gfx::Texture* texture,
                            const gfx::Rect* scissor) {
    // Integer division drops a partial triangle: 7 vertices give 2 triangles. With none to draw
    // the call counts as a success, as for text made only of blanks.
    const int triangles = static_cast<int>(vertices.size() / 3);
    if (triangles == 0) {
        return true;
    }
    // The capture has to come before the first state change, or Apply would bring back the
    // overlay's own states.
    const gfx::StateBlock saved = gfx::StateBlock::Capture(m_device);
    SetOverlayStates(m_device, texture, scissor);
    m_device.SetVertexDeclaration(m_declaration.get());
    const bool drawn = m_device.DrawPrimitiveFromMemory(gfx::PrimitiveType::TriangleList, triangles,
                                                        vertices.data(), sizeof(Vertex2D));
    // Runs before the result is returned, so a refused draw also restores the caller's states.
    saved.Apply(m_device);
    return drawn;
}

// Adds six vertices behind those already in `out`, so many quads can share one draw. Corners (0,
// 0) and (10, 20) give (0,0) (10,0) (0,20), then (10,0) (10,20) (0,20).
void Batch2D::AppendQuad(std::vector<Vertex2D>& out, float left, float top, float right, float bottom,
                         float u0, float v0, float u1, float v1, std::uint32_t color) {
    const Vertex2D topLeft{left, top, 0.0f, 1.0f, color, u0, v0};
    const Vertex2D topRight{right, top, 0.0f, 1.0f, color, u1, v0};
    const Vertex2D bottomLeft{left, bottom, 0.0f, 1.0f, color, u0, v1};
    const Vertex2D bottomRight{right, bottom, 0.0f, 1.0f, color, u1, v1};
    // Clockwise on screen, the facing the device keeps even with culling on.
    out.insert(out.end(), {topLeft, topRight, bottomLeft, topRight, bottomRight, bottomLeft});
}

}  // namespace platform::text
