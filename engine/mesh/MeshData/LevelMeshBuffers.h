#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/mesh/StaticMeshData/StaticMeshVertex.h"
#include "platform/gfx/Resources.h"

namespace platform::gfx {
class Device;
}

namespace Tamber::Mesh {

// One part as the level buffers read it: its vertices and its index list at
// each level it has, finest first (a part may have fewer levels than the
// data). The spans must stay valid for the call they are passed to.
struct tbLevelPartView {
    std::span<const tbStaticMeshVertex> vertices;
    std::vector<std::span<const std::uint16_t>> levels;
};

// The device side of mesh data that builds its own levels of detail: one
// vertex buffer holding `copies` copies of every part in part order (the
// vertex at buffer position copy x parts + part carries w = that position
// modulo kBatchSlots, plus 1: the instance slot a batch gives it), one 16-bit
// index buffer per level holding the same copies of each part's level list
// with the running vertex base added, and the vertex declaration of the
// 60-byte vertex. Callers keep copies x vertices within kMaxIndexedVertices.
// The per-frame constants of level-built meshes (lofts, primitives): camera
// position c6, c7 = (4, 0, 0, 0), transpose(view x projection) at c8,
// transpose(view) at c12, the view-to-light matrix at c96, c124 = 0; pixel
// c0 ambient, c1 light colour, c2 fog colour, c3 = (0.5, 0.25, 5, 0), c4 the
// render-state manager's shader options. Without an active camera view and
// projection are the identity.
void SetLevelMeshDrawConstants(platform::gfx::Device& device);

class tbLevelMeshBuffers {
public:
    // Replaces every buffer: the index buffers of `levelCount` levels, the
    // vertex buffer and the declaration. False when the device gave a buffer
    // that could not be locked or none at all; what was made stays.
    bool Create(std::span<const tbLevelPartView> parts, int copies, int levelCount);
    // Writes the vertices again into the existing vertex buffer (the counts
    // must be those of Create). False without a buffer.
    bool Refill(std::span<const tbLevelPartView> parts, int copies);
    void Release();

    // Binds the level's index buffer (none outside the levels).
    void SelectLevel(int level) const;
    // Binds the declaration and the vertex buffer (stream 0, 60-byte stride;
    // no stream 1) and sets SetLevelMeshDrawConstants.
    void Bind() const;

    platform::gfx::VertexBuffer* GetVertexBuffer() const { return m_VertexBuffer.get(); }
    // Null outside the levels, or for a level without triangles.
    platform::gfx::IndexBuffer* GetIndexBuffer(int level) const;

private:
    static void WriteVertices(void* destination, std::span<const tbLevelPartView> parts, int copies);

    std::unique_ptr<platform::gfx::VertexDeclaration> m_Declaration;
    std::unique_ptr<platform::gfx::VertexBuffer> m_VertexBuffer;
    std::vector<std::unique_ptr<platform::gfx::IndexBuffer>> m_LevelIndices;
};

}  // namespace Tamber::Mesh
