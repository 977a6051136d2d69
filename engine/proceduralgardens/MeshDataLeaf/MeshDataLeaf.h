#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/proceduralgardens/MeshDataBranch/BranchNode.h"
#include "engine/proceduralgardens/MeshDataBranch/TreeMeshData.h"
#include "engine/proceduralgardens/MeshDataLeaf/IMeshDataLeaf.h"
#include "platform/math/Types.h"

namespace Tamber {
class tbIParameters;
}

namespace Tamber::ProceduralGardens {

struct tbTreeRecord;

// One tree's clusters in a leaf mesh data.
struct tbLeafPart {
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

// "tbMeshDataLeaf": the leaf clusters of its parts as camera-facing quads.
// The clusters are the wood's (not owned); the count of each part is taken
// when the data is made.
class tbMeshDataLeaf
    : public tbTreeMeshData<tbIMeshDataLeaf, tbLeafPart, &tbLeafPart::factorB, &tbLeafPart::factorC> {
public:
    using tbPart = tbLeafPart;

    // A missing Desc is the fatal "MeshDataLeaf constructor error".
    explicit tbMeshDataLeaf(const tbIParameters* desc);
    ~tbMeshDataLeaf() override;

    int IsDrawable() const override { return 1; }
    int GetBatchCopies() const override { return 1; }
    const platform::math::Vec3* GetPartCentre(int part) const override;
    int GetPartOffset(platform::math::Vec3& out, int part) const override;

    int Build(int) override { return 1; }
    int Render(std::uintptr_t argument) override;
    int RebuildIfReady() override;

    // The union of the clusters' quads; min 1e6 and max -1e6 before any.
    const platform::math::Box& GetBoundingBox() const { return m_Box; }
    int GetTotalVertexCount() const { return m_TotalVertices; }
    int GetTotalTriangleCount() const { return m_TotalTriangles; }
    // The two leaf scales the shader multiplies the corners by (1, 1).
    const platform::math::Vec2& GetLeafScale() const { return m_LeafScale; }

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
    platform::math::Box m_Box;
    platform::math::Vec2 m_LeafScale{1.0f, 1.0f};
    int m_TotalVertices = 0;
    int m_TotalTriangles = 0;
};

}  // namespace Tamber::ProceduralGardens
