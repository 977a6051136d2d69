#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/mesh/MeshData/BuiltMeshData.h"
#include "engine/mesh/PrimitiveMeshData/IPrimitiveMeshData.h"
#include "engine/mesh/PrimitiveMeshData/PrimitiveDescs.h"
#include "engine/mesh/StaticMeshData/StaticMeshVertex.h"
#include "platform/math/Types.h"

namespace Tamber::Mesh {

// One part of primitive mesh data at one level of detail: its triangle count
// and indices, and where the build writes next.
class tbPrimitiveLODPart : public tbBuiltLODPart {
public:
    int writePosition = 0;
};

// One part of primitive mesh data: besides its vertices (around its centre
// once built) and bounds, its own copy of its description, its offset and its
// level parts.
class tbPrimitivePart : public tbBuiltMeshPart {
public:
    tbPrimitivePart(const tbPrimitiveDesc& desc, int partValueA) : tbBuiltMeshPart(partValueA), desc(desc) {}

    // The record an invalid part of data without parts reads.
    static const tbPrimitivePart& Empty();

    tbPrimitiveDesc desc;
    platform::math::Vec3 offset;
    std::vector<std::unique_ptr<tbPrimitiveLODPart>> lodParts;
};

// The portable primitive mesh data: the parts, the cylinder build, the level
// records and the recentring of the parts; the platform class makes the
// device buffers.
class tbPrimitiveMeshData
    : public tbBuiltMeshData<tbIPrimitiveMeshData, tbPrimitivePart, &tbPrimitivePart::lodParts> {
public:
    using tbLODPart = tbPrimitiveLODPart;
    using tbPrimitiveMeshDataBasePart = tbPrimitivePart;

    // A null Desc, or one of another kind, is the fatal "PrimitiveMeshData
    // constructor error". One part per description; nothing is built yet.
    explicit tbPrimitiveMeshData(const tbIParameters* desc);
    // Fires Events::kShutdown on its own event manager; the parts and levels
    // go with it.
    ~tbPrimitiveMeshData() override;

    int BuildCylinders(int flags) override;
    int SetPosition(const platform::math::Vec3& position) override;
    int SetRotation(const platform::math::Vec3& yawPitchRoll) override;

    // The part's offset (zero for primitives); the first part's for an
    // invalid index.
    platform::math::Vec3 GetPartOffsetVector(int part) const { return PartOrFirst(part)->offset; }
    const platform::math::Vec3& GetPosition() const { return m_Position; }
    const platform::math::Vec3& GetRotation() const { return m_Rotation; }
    tbIEventManager* GetGroundEvents() const { return m_GroundEvents; }
    // The sum of the parts' vertex counts.
    int GetTotalVertexCount() const { return m_VertexTotal; }

protected:
    // Grows every part's box over its vertices, keeps the box's middle as the
    // part's centre and moves the box and the vertices by minus the centre;
    // the data's box covers the vertices before the move.
    void CentreParts();
    const std::vector<std::unique_ptr<tbPrimitiveMeshDataBasePart>>& Parts() const { return m_Parts; }

private:
    explicit tbPrimitiveMeshData(const tbDescPrimitiveMeshData& desc);
    // The cylinders of one part (every shape of a part whose first shape is a
    // cylinder); a full build allocates the part's vertices and levels first.
    void BuildCylinderPart(tbPrimitiveMeshDataBasePart& part, bool fullBuild);
    void AllocatePart(tbPrimitiveMeshDataBasePart& part, const std::vector<tbCylinderDesc*>& cylinders);
    // One pass over the cylinders: their end points, their vertices and, in
    // a full build, their indices.
    void PlaceCylinders(tbPrimitiveMeshDataBasePart& part, const std::vector<tbCylinderDesc*>& cylinders,
                        bool fullBuild);
    // The far end of a leg: where the ray from `from` to `to` first meets
    // the ground world's pickables of kind 1, or `fallback`.
    platform::math::Vec3 PickGround(const platform::math::Vec3& from, const platform::math::Vec3& to,
                                    const platform::math::Vec3& fallback) const;

    platform::math::Vec3 m_Position;
    platform::math::Vec3 m_Rotation;
    tbIEventManager* m_GroundEvents = nullptr;
    int m_VertexTotal = 0;
};

}  // namespace Tamber::Mesh
