#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/proceduralgardens/MeshDataBranch/BranchNode.h"
#include "engine/proceduralgardens/MeshDataLeaf/IMeshDataLeaf.h"
#include "platform/math/Types.h"

namespace Tamber {
class tbIParameters;
}

namespace Tamber::ProceduralGardens {

struct tbTreeRecord;

// "tbMeshDataLeaf": the leaf clusters of its parts as camera-facing quads.
// The clusters are the wood's (not owned); the count of each part is taken
// when the data is made.
class tbMeshDataLeaf : public tbIMeshDataLeaf, public tbProcess, public tbEventManager {
public:
    struct tbPart {
        std::wstring name;
        const tbTreeRecord* tree = nullptr;
        const tbProjectModel* model = nullptr;
        const std::vector<tbLeafCluster>* clusters = nullptr;
        int clusterCount = 0;
        int vertexCount = 0;
        int triangleCount = 0;
        platform::math::Box box;
        platform::math::Vec3 centre;
        int animated = 0;
        float factorB = 1.0f;
        float factorC = 1.0f;
    };

    // A missing Desc is the fatal "MeshDataLeaf constructor error".
    explicit tbMeshDataLeaf(const tbIParameters* desc);
    ~tbMeshDataLeaf() override;

    const std::wstring& GetName() const override { return tbProcess::GetName(); }
    int IsDrawable() const override { return 1; }
    int GetPartCount() const override { return static_cast<int>(m_Parts.size()); }
    int GetPartVertexCount(int part) const override;
    int GetPartTriangleCount(int part, int level) const override;
    int GetBatchCopies() const override { return 1; }
    const std::uint32_t* GetModelBlock() const override;
    const platform::math::Box* GetPartBoundingBox(int part) const override;
    int GetGridFlag() const override { return 0; }
    int GetCellColumns() const override { return 1; }
    int GetCellRows() const override { return 1; }
    int GetGridColumns() const override { return 1; }
    int GetGridRows() const override { return 1; }
    const platform::math::Vec3* GetPartCentre(int part) const override;
    int GetPartOffset(platform::math::Vec3& out, int part) const override;
    int BuildGeometry() override { return 1; }
    const tbProjectModel* GetModel() const override;
    int GetPartValueA(int part) const override;
    int SetPartValueA(int part, int value) override;
    float GetPartValueB(int part) const override;
    int SetPartValueB(int part, float value) override;
    float GetPartValueC(int part) const override;
    int SetPartValueC(int part, float value) override;
    int GetLODCount() const override { return 0; }
    int SelectLOD(int) override { return 1; }
    tbLOD* GetLOD(int) const override { return nullptr; }
    int SetUserIndex(int index) override;
    int GetUserIndex() const override { return m_UserIndex; }
    int SetLODLimit(int) override { return 1; }
    int GetLODLimit() const override { return -1; }

    int Build(int) override { return 1; }
    float GetLodDistance() const override { return m_LodDistance; }
    int Render(std::uintptr_t argument) override;
    int RebuildIfReady() override;

    float GetLodLevel() const { return m_LodLevel; }
    // The union of the clusters' quads; min 1e6 and max -1e6 before any.
    const platform::math::Box& GetBoundingBox() const { return m_Box; }
    int GetTotalVertexCount() const { return m_TotalVertices; }
    int GetTotalTriangleCount() const { return m_TotalTriangles; }
    // The two leaf scales the shader multiplies the corners by (1, 1).
    const platform::math::Vec2& GetLeafScale() const { return m_LeafScale; }
    const tbPart& GetPart(int part) const { return *m_Parts[static_cast<std::size_t>(part)]; }
    tbPart& GetPart(int part) { return *m_Parts[static_cast<std::size_t>(part)]; }

protected:
    // Counts the clusters, has the device form make its index buffer and
    // vertex buffers and writes every cluster's four corners (offset and
    // texture coordinates of its variant's parameter block), bounding the
    // data and each part by them.
    void AssembleCopies();
    // The device form's buffers: the indices (six a cluster), the two
    // vertex streams of which the corner stream is returned locked (null when
    // refused) and unlocked by UnlockAttributes; WritePositions rewrites the
    // cluster stream from the clusters' current values.
    virtual void CreateIndexBuffer() {}
    virtual float* CreateVertexBuffers() { return nullptr; }
    virtual void UnlockAttributes() {}
    virtual void WritePositions() {}

private:
    float m_LodLevel;
    float m_LodDistance;
    std::vector<std::unique_ptr<tbPart>> m_Parts;
    platform::math::Box m_Box;
    platform::math::Vec2 m_LeafScale{1.0f, 1.0f};
    int m_TotalVertices = 0;
    int m_TotalTriangles = 0;
    int m_UserIndex = -1;
};

}  // namespace Tamber::ProceduralGardens
