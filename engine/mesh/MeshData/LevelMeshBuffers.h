#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/mesh/MeshData/ScatterCellBuffers.h"
#include "engine/mesh/MeshData/ScatterGrid.h"
#include "engine/mesh/StaticMeshData/StaticMeshVertex.h"
#include "platform/gfx/Resources.h"
#include "platform/math/Types.h"

namespace platform::gfx {
class Device;
}

namespace Tamber::Mesh {

// One part as the level buffers read it: its vertices, its index list at
// each level it has, finest first (a part may have fewer levels than the
// data), and its centre (where the scatter places it from). The spans must
// stay valid for the call they are passed to.
struct tbLevelPartView {
    std::span<const tbStaticMeshVertex> vertices;
    std::vector<std::span<const std::uint16_t>> levels;
    platform::math::Vec3 centre;
};

// The ground-cover scatter the level buffers fill the cells of: the data's
// grid, its random ranges and its box, which grows over the placed copies
// (none owned).
struct tbLevelScatter {
    tbScatterGrid* grid = nullptr;
    tbScatterRanges ranges;
    platform::math::Box* bounds = nullptr;
};

// The device side of mesh data that builds its own levels of detail: one
// vertex buffer holding `copies` copies of every part in part order (the
// vertex at buffer position copy x parts + part carries w = that position
// modulo kBatchSlots, plus 1: the instance slot a batch gives it), one 16-bit
// index buffer per level holding the same copies of each part's level list
// with the running vertex base added, and the vertex declaration of the
// 60-byte vertex. Callers keep copies x vertices within kMaxIndexedVertices.
// In the ground-cover scatter there is no one vertex buffer: the index
// buffers hold one cell's copies and every cell has a vertex buffer of its
// own with its copies strewn at random (tbScatterGrid::PlaceCell, w 0).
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
    // vertex buffer (the cells' with `scatter`, whose copies per cell replace
    // `copies`; more of them than 16-bit indices reach are fatal with the
    // grid's source name and line) and the declaration. False when the
    // device gave a buffer that could not be locked or none at all; what was
    // made stays.
    bool Create(std::span<const tbLevelPartView> parts, int copies, int levelCount,
                const tbLevelScatter* scatter = nullptr);
    // Writes the vertices again into the existing vertex buffer (the counts
    // must be those of Create); with `scatter` every cell is strewn anew.
    // False without a buffer.
    bool Refill(std::span<const tbLevelPartView> parts, int copies, const tbLevelScatter* scatter = nullptr);
    void Release();
    // Binds the vertex buffer of scatter cell `cell` as stream 0 (60-byte
    // stride); a cell without one binds nothing.
    void BindCell(int cell) const;

    // Binds the level's index buffer (none outside the levels).
    void SelectLevel(int level) const;
    // Binds the declaration and the vertex buffer (stream 0, 60-byte stride;
    // no stream 1) and sets SetLevelMeshDrawConstants.
    void Bind() const;

    platform::gfx::VertexBuffer* GetVertexBuffer() const { return m_VertexBuffer.get(); }
    // Null outside the levels, or for a level without triangles.
    platform::gfx::IndexBuffer* GetIndexBuffer(int level) const;
    // Null outside the scatter's cells.
    platform::gfx::VertexBuffer* GetCellVertexBuffer(int cell) const { return m_Cells.Get(cell); }

private:
    static void WriteVertices(void* destination, std::span<const tbLevelPartView> parts, int copies);
    bool FillCells(std::span<const tbLevelPartView> parts, const tbLevelScatter& scatter);

    std::unique_ptr<platform::gfx::VertexDeclaration> m_Declaration;
    std::unique_ptr<platform::gfx::VertexBuffer> m_VertexBuffer;
    std::vector<std::unique_ptr<platform::gfx::IndexBuffer>> m_LevelIndices;
    tbScatterCellBuffers m_Cells;
};

}  // namespace Tamber::Mesh
