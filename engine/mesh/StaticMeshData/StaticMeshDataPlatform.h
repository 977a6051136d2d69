#pragma once

#include <memory>
#include <vector>

#include "engine/mesh/MeshData/ScatterCellBuffers.h"
#include "engine/mesh/StaticMeshData/StaticMeshData.h"
#include "platform/gfx/Resources.h"

namespace Tamber::Mesh {

// The static mesh data on the graphics device: one vertex buffer of 60-byte
// vertices and one 16-bit index buffer holding every copy of every part, and
// the vertex declaration the static-mesh shaders read. In the ground-cover
// scatter each cell has a vertex buffer of its own instead of the one.
class tbStaticMeshDataPlatform : public tbStaticMeshData {
public:
    // The portable construction; for a model that asks for the ground-cover
    // scatter the cells are laid out first (a grid that cannot be, or one
    // whose cell outgrows 16-bit indices, ends the program: "Error In File
    // mesh/source/../Source/StaticMeshData/Win32/StaticMeshData_Win32 At
    // Line # 62"). Then Load.
    explicit tbStaticMeshDataPlatform(const tbIParameters* desc);
    // Releases the device objects first.
    ~tbStaticMeshDataPlatform() override;

    // Sets the declaration, stream 0 (60-byte stride), no stream 1 and the
    // indices; the camera matrices (c8 world-view-projection and c12
    // world-view, transposed, the world being the identity), c7 = (4, 0, 0,
    // 0), the camera position at c6, the lighting and fog pixel constants
    // c0 to c3, the view-to-light matrix at c96, c124 = 0, the render-state
    // manager's shader options at pixel c4 and c20 = (16, 32, 128, 0). With
    // no active camera the view and projection are the identity. Returns 1.
    int Render(std::uintptr_t argument) override;

    // Binds the vertex buffer of scatter cell `cell` as stream 0 (60-byte
    // stride); a cell without one binds nothing. Returns 1.
    int SetCellStream(int cell);

    // Null until built, or in the scatter.
    platform::gfx::VertexBuffer* GetVertexBuffer() const { return m_VertexBuffer.get(); }
    // Null outside the scatter's cells.
    platform::gfx::VertexBuffer* GetCellVertexBuffer(int cell) const { return m_CellBuffers.Get(cell); }
    platform::gfx::IndexBuffer* GetIndexBuffer() const { return m_IndexBuffer.get(); }
    // Releases the declaration and buffers, the cells' too.
    void ReleaseResources();

protected:
    bool CreateBuffers(std::span<const tbStaticMeshVertex> vertices,
                       std::span<const std::uint16_t> indices) override;
    bool CreateCellBuffer(int cell, std::span<const tbStaticMeshVertex> vertices) override;

private:
    std::unique_ptr<platform::gfx::VertexDeclaration> m_Declaration;
    std::unique_ptr<platform::gfx::VertexBuffer> m_VertexBuffer;
    std::unique_ptr<platform::gfx::IndexBuffer> m_IndexBuffer;
    tbScatterCellBuffers m_CellBuffers;
};

}  // namespace Tamber::Mesh
