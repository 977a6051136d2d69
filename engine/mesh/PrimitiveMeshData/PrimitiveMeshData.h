#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/mesh/MeshData/PartMeshData.h"
#include "engine/mesh/PrimitiveMeshData/IPrimitiveMeshData.h"
#include "engine/mesh/PrimitiveMeshData/PrimitiveDescs.h"
#include "engine/mesh/StaticMeshData/StaticMeshVertex.h"
#include "platform/math/Types.h"

namespace Tamber::Mesh {

// The portable primitive mesh data: the parts, the cylinder build, the level
// records and the recentring of the parts; the platform class makes the
// device buffers.
class tbPrimitiveMeshData : public tbIPrimitiveMeshData, public tbProcess, public tbEventManager {
public:
    // One part at one level of detail: its triangle count and indices, and
    // where the build writes next.
    class tbLODPart {
    public:
        virtual ~tbLODPart() = default;
        int triangleCount = 0;
        std::vector<std::uint16_t> indices;
        int writePosition = 0;
    };

    // One part: its own copy of its description, its vertices (around its
    // centre once built), bounds and level parts.
    class tbPrimitiveMeshDataBasePart {
    public:
        tbPrimitiveMeshDataBasePart(const tbPrimitiveDesc& desc, int partValueA)
            : desc(desc), partValueA(partValueA) {}
        virtual ~tbPrimitiveMeshDataBasePart() = default;

        tbPrimitiveDesc desc;
        platform::math::Vec3 offset;
        int vertexCount = 0;
        platform::math::Box box;
        platform::math::Vec3 centre;
        std::vector<tbStaticMeshVertex> vertices;
        int partValueA = 0;
        float partValueB = 1.0f;
        float partValueC = 1.0f;
        std::vector<std::unique_ptr<tbLODPart>> lodParts;
    };

    // A null Desc, or one of another kind, is the fatal "PrimitiveMeshData
    // constructor error". One part per description; nothing is built yet.
    explicit tbPrimitiveMeshData(const tbIParameters* desc);
    // Fires 256 on its own event manager; the parts and levels go with it.
    ~tbPrimitiveMeshData() override;

    const std::wstring& GetName() const override { return tbProcess::GetName(); }
    int IsDrawable() const override { return m_Drawable; }
    int GetPartCount() const override { return static_cast<int>(m_Parts.size()); }
    int GetPartVertexCount(int part) const override;
    int GetPartTriangleCount(int part, int level) const override;
    int GetBatchCopies() const override { return m_Settings.batchCopies; }
    const std::uint32_t* GetModelBlock() const override { return m_Settings.modelBlock.data(); }
    const platform::math::Box* GetPartBoundingBox(int part) const override { return &PartOrFirst(part).box; }
    int GetGridFlag() const override { return m_Settings.gridFlag; }
    int GetCellColumns() const override { return m_Settings.cellColumns; }
    int GetCellRows() const override { return m_Settings.cellRows; }
    int GetGridColumns() const override { return m_Settings.gridColumns; }
    int GetGridRows() const override { return m_Settings.gridRows; }
    const platform::math::Vec3* GetPartCentre(int part) const override { return &PartOrFirst(part).centre; }
    // Writes the zero vector. Returns 1.
    int GetPartOffset(platform::math::Vec3& out, int part) const override;
    int BuildGeometry() override { return 1; }
    const tbProjectModel* GetModel() const override { return m_Model; }
    int GetPartValueA(int part) const override;
    int SetPartValueA(int part, int value) override;
    float GetPartValueB(int part) const override;
    int SetPartValueB(int part, float value) override;
    float GetPartValueC(int part) const override;
    int SetPartValueC(int part, float value) override;
    int GetLODCount() const override { return static_cast<int>(m_LODs.size()); }
    // The generic data binds nothing; the platform class binds the level's
    // index buffer. Returns 1.
    int SelectLOD(int index) override;
    tbLOD* GetLOD(int index) const override { return m_LODs[static_cast<std::size_t>(index)].get(); }
    int SetUserIndex(int index) override;
    int GetUserIndex() const override { return m_UserIndex; }
    int SetLODLimit(int limit) override;
    int GetLODLimit() const override { return m_LODLimit; }

    int BuildCylinders(int flags) override;
    const tbStaticMeshVertex* GetPartVertices(int part) const override;
    const std::uint16_t* GetPartIndices(int part, int level) const override;
    int SetPosition(const platform::math::Vec3& position) override;
    int SetRotation(const platform::math::Vec3& yawPitchRoll) override;

    // The part's offset (zero for primitives); the first part's for an
    // invalid index.
    platform::math::Vec3 GetPartOffsetVector(int part) const { return PartOrFirst(part).offset; }
    // The render values taken from the scene model (the defaults without one).
    const tbPartMeshSettings& GetSettings() const { return m_Settings; }
    const platform::math::Vec3& GetPosition() const { return m_Position; }
    const platform::math::Vec3& GetRotation() const { return m_Rotation; }
    tbIEventManager* GetGroundEvents() const { return m_GroundEvents; }
    // The sum of the parts' vertex counts.
    int GetTotalVertexCount() const { return m_VertexTotal; }
    // The box over every vertex of every part in the primitive's world
    // frame, as the last build left it.
    const platform::math::Box& GetBoundingBox() const { return m_Box; }

protected:
    // Grows every part's box over its vertices, keeps the box's middle as the
    // part's centre and moves the box and the vertices by minus the centre;
    // the data's box covers the vertices before the move.
    void CentreParts();
    const std::vector<std::unique_ptr<tbPrimitiveMeshDataBasePart>>& Parts() const { return m_Parts; }

private:
    explicit tbPrimitiveMeshData(const tbDescPrimitiveMeshData& desc);
    bool Valid(int part) const { return part >= 0 && part < GetPartCount(); }
    const tbPrimitiveMeshDataBasePart& PartOrFirst(int part) const;
    // The cylinders of one part (every shape of a part whose first shape is a
    // cylinder); a full build allocates the part's vertices and levels first.
    void BuildCylinderPart(tbPrimitiveMeshDataBasePart& part, bool fullBuild);
    void AllocatePart(tbPrimitiveMeshDataBasePart& part, const std::vector<tbCylinderDesc*>& cylinders);
    // The far end of a leg: where the ray from `from` to `to` first meets
    // the ground world's pickables of kind 1, or `fallback`.
    platform::math::Vec3 PickGround(const platform::math::Vec3& from, const platform::math::Vec3& to,
                                    const platform::math::Vec3& fallback) const;

    platform::math::Vec3 m_Position;
    platform::math::Vec3 m_Rotation;
    tbIEventManager* m_GroundEvents = nullptr;
    std::vector<std::unique_ptr<tbPrimitiveMeshDataBasePart>> m_Parts;
    tbPartMeshSettings m_Settings;
    const tbProjectModel* m_Model = nullptr;
    int m_Drawable = 1;
    int m_VertexTotal = 0;
    std::vector<std::unique_ptr<tbLOD>> m_LODs;
    int m_UserIndex = -1;
    int m_LODLimit = -1;
    platform::math::Box m_Box;
};

}  // namespace Tamber::Mesh
