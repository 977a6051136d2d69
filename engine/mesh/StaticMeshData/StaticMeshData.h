#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/mesh/MeshData/PartMeshData.h"
#include "engine/mesh/StaticMeshData/IStaticMeshData.h"
#include "engine/mesh/StaticMeshData/PartFile.h"
#include "engine/mesh/StaticMeshData/StaticMeshVertex.h"

namespace Tamber {
struct tbDescStaticMeshData;
}

namespace Tamber::Mesh {

// A part of static mesh data.
class tbStaticMeshDataBasePart : public tbMeshDataPart {
public:
    using tbMeshDataPart::tbMeshDataPart;

    // The recentred geometry when the part keeps it: always for ".x" parts,
    // for part files only when the model's record of the part says 105.
    tbPartGeometry kept;
    // The first texture of each material of an ".x" part, in order.
    std::vector<std::wstring> textureNames;
};

// The portable static mesh data: reading and building the parts. The
// platform class puts the built vertices and indices on the device.
class tbStaticMeshData : public tbPartMeshData<tbIStaticMeshData, tbStaticMeshDataBasePart> {
public:
    // A null Desc, or one of another kind, is the fatal "StaticMeshData
    // constructor error". Loads nothing (the platform class runs Load).
    explicit tbStaticMeshData(const tbIParameters* desc);

    // Reads every part (all through the ".x" reader when the first part's
    // name contains ".x" or ".X", else as part files through the file
    // manager), then builds the buffer contents and hands them to
    // CreateBuffers. The files are untrusted; a bad one is fatal, and nothing
    // of the load is kept: "Unable to open mesh file" for a part file that
    // does not open, "Static Mesh did not load: <name>\n" for a bad part
    // file, "Mesh did not load: <name>\n" for a bad ".x" file. A part set
    // whose one copy exceeds 65,536 vertices is refused the same way, naming
    // the part that overflows; more copies than fit are cut to those that do.
    // In the ground-cover scatter (once the platform class laid the cells
    // out) the index buffer holds one cell's copies and every cell gets its
    // copies of all parts strewn at random (tbScatterGrid::PlaceCell); one
    // cell's copies beyond 16-bit indices are fatal with the grid's source
    // name and line.
    int Load(int argument) override;
    const tbStaticMeshVertex* GetPartVertices(int part) const override;
    const std::uint16_t* GetPartIndices(int part) const override;
    float GetLODDistance() const override { return GetLODDistanceValue(); }
    // Fires Events::kRender on its own event manager.
    int Render(std::uintptr_t argument) override;

    // The texture names of an ".x" part (empty for part files).
    const std::vector<std::wstring>& GetPartTextureNames(int part) const;
    int GetTotalVertices() const { return m_TotalVertices; }
    int GetTotalFaces() const { return m_TotalFaces; }
    // The box over every vertex as read (normal mode) or over every placed
    // copy (scatter).
    const platform::math::Box& GetBounds() const { return m_Bounds; }
    // The instance-slot modulus: 14 for every model.
    static constexpr int GetSlotModulus() { return kBatchSlots; }

protected:
    // Puts the built contents on the device (no vertices in the scatter,
    // whose cells hold them); the portable form keeps nothing and returns
    // true. False: the data is not drawable.
    virtual bool CreateBuffers(std::span<const tbStaticMeshVertex> vertices,
                               std::span<const std::uint16_t> indices);
    // Puts the vertices of scatter cell `cell` on the device, after
    // CreateBuffers; the portable form keeps nothing and returns true.
    virtual bool CreateCellBuffer(int cell, std::span<const tbStaticMeshVertex> vertices);

private:
    explicit tbStaticMeshData(const tbDescStaticMeshData& desc);

    int m_TotalVertices = 0;
    int m_TotalFaces = 0;
    platform::math::Box m_Bounds = kEmptyMeshBox;
};

}  // namespace Tamber::Mesh
