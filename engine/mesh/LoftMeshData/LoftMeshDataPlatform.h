#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/mesh/LoftMeshData/LoftMeshData.h"
#include "engine/mesh/MeshData/LevelMeshBuffers.h"
#include "platform/gfx/Resources.h"

namespace Tamber::Mesh {

// The loft mesh data on the graphics device: one vertex buffer holding every
// copy of every part (w = the copy's instance slot), one 16-bit index buffer
// per level of detail (tbLevelMeshBuffers; in the ground-cover scatter a
// vertex buffer per cell instead of the one), and the vertex declarations.
// Made by the "tbLoftMeshData" creator.
class tbLoftMeshDataPlatform : public tbLoftMeshData {
public:
    // The portable construction; for a model that asks for the ground-cover
    // scatter the cells are laid out first (a grid that cannot be, or one
    // whose cell outgrows 16-bit indices, ends the program: "Error In File
    // mesh/source/../Source/LoftMeshData/Win32/LoftMeshData_Win32 At Line #
    // 61"). Then the full sweep with its buffers.
    explicit tbLoftMeshDataPlatform(const tbIParameters* desc);
    // Releases the device objects first.
    ~tbLoftMeshDataPlatform() override;

    // The sweep, then the buffers: made on a full build, the vertex buffer
    // refilled otherwise. Returns 1.
    int BuildLODs(int flags, int step) override;
    // Binds the index buffer of level `index` (none outside the levels).
    // Returns 1.
    int SelectLOD(int index) override;
    // Subscribes Render on `eventManager` for the render (Events::kRender) and
    // shadow (Events::kShadowCasterPass) passes. Returns 1.
    int RegisterEvents(tbIEventManager* eventManager) override;
    // Binds the first declaration and the vertex buffer (60-byte stride, no
    // stream 1) and sets the per-frame constants: camera position c6,
    // c7 = (4, 0, 0, 0), transpose(view x projection) at c8, transpose(view)
    // at c12, the view-to-light matrix at c96, c124 = 0; pixel c0 ambient,
    // c1 light colour, c2 fog colour, c3 = (0.5, 0.25, 5, 0), c4 the render-state manager's
    // shader options. Without an active camera view and projection are the
    // identity. The argument is ignored. Returns 1.
    int Render(std::uintptr_t argument);
    // The boxes (CentreParts), then the buffers: made on a full build (keep
    // 0) with the declarations, refilled otherwise (in the scatter every
    // cell is strewn anew). Returns 1.
    int BuildBuffers(int keep);
    // Releases the declarations and every buffer. Returns 1.
    int ReleaseResources();
    // Binds the vertex buffer of scatter cell `cell` as stream 0 (60-byte
    // stride); a cell without one binds nothing. Returns 1.
    int SetCellStream(int cell);

    // Null until built, or in the scatter.
    platform::gfx::VertexBuffer* GetVertexBuffer() const { return m_Buffers.GetVertexBuffer(); }
    // Null outside the levels, or for a level without triangles.
    platform::gfx::IndexBuffer* GetIndexBuffer(int level) const { return m_Buffers.GetIndexBuffer(level); }
    // Null outside the scatter's cells.
    platform::gfx::VertexBuffer* GetCellVertexBuffer(int cell) const {
        return m_Buffers.GetCellVertexBuffer(cell);
    }

private:
    tbLevelMeshBuffers m_Buffers;
    std::unique_ptr<platform::gfx::VertexDeclaration> m_ColourDeclaration;
};

}  // namespace Tamber::Mesh
