#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/gfx/Device.h"

namespace platform::text {

// One corner of 2-D drawing: a position in pixels of the current target
// (top-left origin), its colour (0xAARRGGBB) and texture coordinates.
struct Vertex2D {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float rhw = 1.0f;
    std::uint32_t color = 0xFFFFFFFFu;
    float u = 0.0f;
    float v = 0.0f;
};

// Draws lists of 2-D triangles over whatever is on the target: alpha
// blended, without depth or culling, through the device's fixed-function
// stand-in (texture times vertex colour). The device's states are saved
// before and restored after each call, so callers' states survive. The batch
// must go before the device.
class Batch2D {
public:
    // Null when the device refuses the vertex declaration.
    static std::unique_ptr<Batch2D> Create(gfx::Device& device);

    // Draws `vertices` (three per triangle; a trailing partial triangle is
    // ignored) textured with `texture` (null: vertex colour only), clipped to
    // `scissor` when given. False when the device refused the draw.
    bool DrawTriangles(std::span<const Vertex2D> vertices, gfx::Texture* texture,
                       const gfx::Rect* scissor = nullptr);

    // Appends the two triangles of an axis-aligned rectangle.
    static void AppendQuad(std::vector<Vertex2D>& out, float left, float top, float right, float bottom,
                           float u0, float v0, float u1, float v1, std::uint32_t color);

    gfx::Device& GetDevice() { return m_device; }

private:
    Batch2D(gfx::Device& device, std::unique_ptr<gfx::VertexDeclaration> declaration)
        : m_device(device), m_declaration(std::move(declaration)) {}

    gfx::Device& m_device;
    std::unique_ptr<gfx::VertexDeclaration> m_declaration;
};

}  // namespace platform::text
