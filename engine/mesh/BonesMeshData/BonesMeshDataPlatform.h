#pragma once

#include <memory>

#include "engine/mesh/BonesMeshData/BonesMeshData.h"
#include "engine/mesh/MeshData/ScatterCellBuffers.h"
#include "platform/gfx/Resources.h"

namespace platform::gfx {
class Device;
}

namespace Tamber::Mesh {

// The skinned mesh data on the graphics device: one vertex buffer of 84-byte
// vertices and one 16-bit index buffer holding every copy of every part, and
// the two vertex declarations of the skinned shaders (the second adds a
// colour from stream 1).
class tbBonesMeshDataPlatform : public tbBonesMeshData {
public:
    // The portable construction; for a model that asks for the ground-cover
    // scatter the cells are laid out first (a grid that cannot be, or one
    // whose cell outgrows 16-bit indices, ends the program: "Error In File
    // mesh/source/../Source/BonesMeshData/Win32/BonesMeshData_Win32 At Line
    // # 61"). Then Load.
    explicit tbBonesMeshDataPlatform(const tbIParameters* desc);
    // Releases the device objects first.
    ~tbBonesMeshDataPlatform() override;

    // Sets the skin declaration, stream 0 (84-byte stride), no stream 1 and
    // the indices, then the constants of SetMeshDrawConstants. Returns 1.
    int Render(std::uintptr_t argument) override;
    // Subscribes Render on Events::kRender and Events::kShadowCasterPass of
    // `eventManager` (the skinned mesh binds its levels itself and does not
    // call this). Returns 1.
    int RegisterEvents(tbIEventManager* eventManager) override;

    // Binds the vertex buffer of scatter cell `cell` as stream 0 (84-byte
    // stride); a cell without one binds nothing. Returns 1.
    int SetCellStream(int cell);

    // Null until built, or in the scatter.
    platform::gfx::VertexBuffer* GetVertexBuffer() const { return m_VertexBuffer.get(); }
    // Null outside the scatter's cells.
    platform::gfx::VertexBuffer* GetCellVertexBuffer(int cell) const { return m_CellBuffers.Get(cell); }
    platform::gfx::IndexBuffer* GetIndexBuffer() const { return m_IndexBuffer.get(); }
    platform::gfx::VertexDeclaration* GetSkinColourDeclaration() const {
        return m_SkinColourDeclaration.get();
    }
    // Releases the declarations and buffers, the cells' too. Returns 1.
    int ReleaseDeviceObjects();

protected:
    bool CreateBuffers(std::span<const tbSkinnedVertex> vertices,
                       std::span<const std::uint16_t> indices) override;
    bool CreateCellBuffer(int cell, std::span<const tbSkinnedVertex> vertices) override;

private:
    std::unique_ptr<platform::gfx::VertexBuffer> m_VertexBuffer;
    std::unique_ptr<platform::gfx::IndexBuffer> m_IndexBuffer;
    std::unique_ptr<platform::gfx::VertexDeclaration> m_SkinDeclaration;
    std::unique_ptr<platform::gfx::VertexDeclaration> m_SkinColourDeclaration;
    tbScatterCellBuffers m_CellBuffers;
};

}  // namespace Tamber::Mesh
