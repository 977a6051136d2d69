#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/mesh/BillboardMeshData/BillboardMeshData.h"
#include "engine/mesh/BillboardMeshData/BillboardVertex.h"
#include "engine/mesh/MeshData/ScatterCellBuffers.h"
#include "platform/gfx/Resources.h"
#include "platform/math/Types.h"

namespace Tamber::Mesh {

// One cell's record for a scatter instance placed on the terrain: the colour
// stream of the cell's quads (null when nothing in the cell was placed) and
// the lowest and highest height above the instance of those placed.
struct tbBillboardCellColour {
    std::unique_ptr<platform::gfx::VertexBuffer> buffer;
    float lowest = 0.0f;
    float highest = 0.0f;
};
using tbBillboardCellColours = std::vector<tbBillboardCellColour>;

// The billboard data on the graphics device: the quads of every copy in one
// vertex buffer (one per cell in the scatter), the matching 16-bit index
// buffer and the two vertex declarations; on its render event it sets the
// constants every billboard shader reads.
class tbBillboardMeshDataPlatform : public tbBillboardMeshData {
public:
    // The portable construction; in the scatter the cells are allocated
    // first (counts below 1, or more than one cell's quads fit in 16-bit
    // indices, end the program: "Error In File mesh/source/../Source/
    // BillboardMeshData/Win32/BillboardMeshData_Win32 At Line # 56"); then
    // Build(0).
    explicit tbBillboardMeshDataPlatform(const tbIParameters* desc);
    // Releases the device objects and the cell colours first.
    ~tbBillboardMeshDataPlatform() override;

    // Generates the quads: outside the scatter GetBatchCopies() quads at the
    // origin of size 1 x 1 (more copies than 16-bit indices reach are cut to
    // those that fit), in the scatter per-cell columns x rows quads per cell
    // at random places and sizes (the engine's random source). Then the
    // buffers and declarations. Returns 1, or 0 when the device refused them.
    int Build(int value) override;
    // Builds again; returns what Build returns.
    int BuildGeometry() override;
    // Subscribes Render on Events::kRender of `eventManager`. Returns 1.
    int RegisterEvents(tbIEventManager* eventManager) override;
    // Binds the declaration (the instanced one in the scatter), stream 0 and
    // the indices, then the constants: in screen space only c66 = (1 / W,
    // 1 / H, 2, -1) of the root's screen; otherwise the camera matrices (c8
    // view-projection and c12 view, transposed), the lighting and fog pixel
    // constants c0 to c2, the view-to-light matrix at c96, c124 = 0, the 18
    // wind offsets from c78 (the vegetation's current wind; (0, 0, 0, 1) for
    // each without one), the camera's right (c16) and up (c17, world up for
    // upright data), its position (c6) and c7 = (scale A, scale B, 4, 0).
    // With no active camera the view and projection are the identity.
    // Returns 1.
    int Render(std::uintptr_t argument);
    // The scatter's placement of `instance`, cell by cell, copy by copy: a
    // quad stays where the terrain answers a height within [minimumHeight,
    // maximumHeight] with a slope of at most `maximumSlope` degrees (the
    // data named "Grass2 MD" takes 59.5 for every height), and where the
    // mask passes when the model asks for the terrain's maps; the others
    // drop to -100000. The instance's cell colours (GetReference) become the
    // record of the placed cells, owned by this data. Returns 1 (and sets no
    // colours) outside the scatter, 0 when nothing was placed or a map's
    // texels could not be had (after the message "Error In File
    // ..\..\Source\BillboardMeshData\Win32\BillboardMeshData_Win32 At Line #
    // 800", or 925 for the colour map). A map whose size cannot be had is
    // fatal (lines 702, 703, 704).
    int PlaceOnTerrain(tbInstance* instance, float minimumHeight, float maximumHeight, float maximumSlope,
                       const Terrain::tbITerrain* terrain) override;
    // Binds the vertex buffer of scatter cell `cell` as stream 0 (56-byte
    // stride); an unknown cell binds nothing. Returns 1.
    int SetCellStream(int cell);
    // Releases the declarations, the buffers, the cells and every cell
    // colour record.
    void ReleaseResources();

    // The cell colours PlaceOnTerrain gave `instance`, or null.
    static const tbBillboardCellColours* GetCellColours(const tbInstance& instance);
    const platform::math::Box& GetBounds() const { return m_Bounds; }
    int GetTotalVertices() const { return m_TotalVertices; }
    int GetTotalFaces() const { return m_TotalFaces; }
    // Null until built, or in the scatter (each cell has its own).
    platform::gfx::VertexBuffer* GetVertexBuffer() const { return m_VertexBuffer.get(); }
    platform::gfx::IndexBuffer* GetIndexBuffer() const { return m_IndexBuffer.get(); }
    // The first copy's quad, as the buffers hold it.
    const std::vector<tbBillboardVertex>& GetPartVertices() const { return m_FirstQuad; }

private:
    bool GenerateQuads();
    bool CreateIndexBuffer(int copies);
    // The vertex buffer of `cell` (-1: the main one) holding `vertices`.
    bool CreateVertexBuffer(const std::vector<tbBillboardVertex>& vertices, int cell);
    bool CreateDeclarations();
    void SetCameraConstants();

    tbScatterCellBuffers m_CellBuffers;
    std::unique_ptr<platform::gfx::VertexBuffer> m_VertexBuffer;
    std::unique_ptr<platform::gfx::IndexBuffer> m_IndexBuffer;
    std::unique_ptr<platform::gfx::VertexDeclaration> m_Declaration;
    std::unique_ptr<platform::gfx::VertexDeclaration> m_InstancedDeclaration;
    std::vector<std::unique_ptr<tbBillboardCellColours>> m_CellColours;
    std::vector<tbBillboardVertex> m_FirstQuad;
    platform::math::Box m_Bounds;
    int m_TotalVertices = 0;
    int m_TotalFaces = 0;
};

}  // namespace Tamber::Mesh
