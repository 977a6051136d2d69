#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "engine/mesh/BonesMeshData/BonesMeshDataPart.h"
#include "engine/mesh/BonesMeshData/IBonesMeshData.h"
#include "engine/mesh/MeshData/PartMeshData.h"

namespace Tamber {
struct tbDescBonesMeshData;
}

namespace Tamber::Mesh {

// The portable skinned mesh data: reading the parts and building the buffer
// contents. The platform class puts them on the device.
class tbBonesMeshData : public tbPartMeshData<tbIBonesMeshData, tbBonesMeshDataBasePart> {
public:
    // A null Desc, or one of another kind, is the fatal "BonesMeshData
    // constructor error". Loads nothing (the platform class runs Load).
    explicit tbBonesMeshData(const tbIParameters* desc);

    // Reads every part: all through the ".x" reader when the first part's
    // name contains ".x" or ".X" (vertices without bones: they are drawn
    // unskinned), else as skinned part files through the file manager. Then
    // gives each vertex its tangent frame, each part its box (as read, the
    // centre stays 0) and hands the vertices of every copy (instance slots
    // in w) and their indices to CreateBuffers. The files are untrusted and
    // nothing of a failed load is kept; fatal: "Unable to open mesh file" for
    // a part file that does not open, "Bones Mesh did not load: <name>\n" for
    // a bad part file (also when the parts exceed 65,536 vertices), "Mesh did
    // not load: <name>\n" for a bad ".x" file, "Bone name not found in frame
    // heirarchy" for a bone without its frame. In the ground-cover scatter
    // (once the platform class laid the cells out) the index buffer holds
    // one cell's copies and every cell gets its copies of all parts strewn
    // at random (tbScatterGrid::PlaceCell); one cell's copies beyond 16-bit
    // indices are fatal with the grid's source name and line.
    int Load(int argument) override;
    const tbSkinnedVertex* GetPartVertices(int part) const override;
    const std::uint16_t* GetPartIndices(int part) const override;
    float GetLODDistance() const override { return GetLODDistanceValue(); }
    // Fires Events::kRender on its own event manager.
    int Render(std::uintptr_t argument) override;
    int SetAnimationMap(int part, const tbBonesAnimationMap& map) override;
    int GetPartBoneCount(int part) const override;
    int GetPartBone(int part, int entry) const override;
    tbBonesMeshDataBasePart* GetPartRecord(int part) override;

    int GetVertexTotal() const { return m_VertexTotal; }
    int GetTriangleTotal() const { return m_TriangleTotal; }
    // The box over every vertex as read (normal mode) or over every placed
    // copy (scatter).
    const platform::math::Box& GetBounds() const { return m_Bounds; }

    // Opens a part file for reading through the file manager and returns its
    // size; a file that does not open is the fatal "Unable to open mesh
    // file".
    static int OpenMeshFile(const std::wstring& name, std::FILE** handle);

protected:
    // Puts the built contents on the device (no vertices in the scatter,
    // whose cells hold them); the portable form keeps nothing and returns
    // true. False: the data is not drawable.
    virtual bool CreateBuffers(std::span<const tbSkinnedVertex> vertices,
                               std::span<const std::uint16_t> indices);
    // Puts the vertices of scatter cell `cell` on the device, after
    // CreateBuffers; the portable form keeps nothing and returns true.
    virtual bool CreateCellBuffer(int cell, std::span<const tbSkinnedVertex> vertices);

private:
    explicit tbBonesMeshData(const tbDescBonesMeshData& desc);

    int m_VertexTotal = 0;
    int m_TriangleTotal = 0;
    platform::math::Box m_Bounds = kEmptyMeshBox;
};

}  // namespace Tamber::Mesh
