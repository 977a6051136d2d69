#pragma once

#include <cstdint>

#include "engine/mesh/MeshData/LevelMeshBuffers.h"
#include "engine/mesh/PrimitiveMeshData/PrimitiveMeshData.h"

namespace Tamber::Mesh {

// The primitive mesh data on the graphics device, made by the
// "tbPrimitiveMeshData" creator: one vertex buffer holding every copy of
// every part (w = the copy's instance slot), one 16-bit index buffer per
// level of detail and the vertex declaration; in the ground-cover scatter a
// vertex buffer per cell instead of the one (tbLevelMeshBuffers).
class tbPrimitiveMeshDataPlatform : public tbPrimitiveMeshData {
public:
    // The portable construction; for a model that asks for the ground-cover
    // scatter the cells are laid out first (a grid that cannot be, or one
    // whose cell outgrows 16-bit indices, ends the program: "Error In File
    // mesh/source/../Source/PrimitiveMeshData/Win32/PrimitiveMeshData_Win32
    // At Line # 61"). Then the full build with its buffers.
    explicit tbPrimitiveMeshDataPlatform(const tbIParameters* desc);
    // Releases the device objects first.
    ~tbPrimitiveMeshDataPlatform() override;

    // The cylinders, then the buffers: made on a full build, the vertex
    // buffer refilled otherwise. Returns 1.
    int BuildCylinders(int flags) override;
    // Binds the index buffer of level `index` (none outside the levels).
    // Returns 1.
    int SelectLOD(int index) override;
    // Subscribes Render on `eventManager` for the render (Events::kRender) and
    // shadow (Events::kShadowCasterPass) passes. Returns 1.
    int RegisterEvents(tbIEventManager* eventManager) override;
    // Binds the vertex data and sets the per-frame constants
    // (tbLevelMeshBuffers::Bind). The argument is ignored. Returns 1.
    int Render(std::uintptr_t argument);
    // Recentres the parts, then makes (keep 0) or refills the buffers (in
    // the scatter every cell is strewn anew). Returns 1.
    int BuildBuffers(int keep);
    // Releases the declaration and every buffer. Returns 1.
    int ReleaseResources();
    // Binds the vertex buffer of scatter cell `cell` as stream 0 (60-byte
    // stride); a cell without one binds nothing. Returns 1.
    int SetCellStream(int cell);

    const tbLevelMeshBuffers& GetBuffers() const { return m_Buffers; }

private:
    tbLevelMeshBuffers m_Buffers;
};

}  // namespace Tamber::Mesh
