#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/proceduralgardens/MeshDataBranch/IMeshDataBranch.h"
#include "engine/proceduralgardens/MeshDataBranch/TreeMeshData.h"
#include "engine/proceduralgardens/interfaces/IProceduralGardensManager.h"
#include "platform/math/Types.h"

namespace Tamber {
class tbIParameters;
}

namespace Tamber::ProceduralGardens {

struct tbTreeRecord;
struct tbBranchRecord;
struct tbLeafRecord;
struct tbBranchWalk;
struct tbRecordVisit;
class tbIWind;

// One tree's wood in a wood mesh data.
struct tbBranchPart {
    std::wstring name;
    platform::math::Vec3 offset;
    const tbTreeRecord* tree = nullptr;
    const tbProjectModel* model = nullptr;
    int animated = 0;
    int vertexCount = 0;
    int triangleCount = 0;
    platform::math::Box box;
    // Two a member: start, then end.
    std::vector<tbBranchNode> nodes;
    std::vector<tbLeafCluster> clusters;
    const tbIWind* bendWind = nullptr;
    const tbIWind* swayWind = nullptr;
    const tbIWind* turbulenceWind = nullptr;
    float minimumSwayRadius = 0.4f;
    float trunkBendWeight = 1.0f;
    float swayWeight = 1.0f;
    float bendWeight = 1.0f;
};

// "tbMeshDataBranch": the wood of its parts' trees at one level of detail.
// Each part is grown when the mesh data is made, from random numbers the
// manager records per channel and every generation replays, so every level
// of one tree grows the same branches.
class tbMeshDataBranch : public tbTreeMeshData<tbIMeshDataBranch, tbBranchPart, &tbBranchPart::swayWeight,
                                               &tbBranchPart::bendWeight> {
public:
    // Members a part may grow, and leaf clusters: past either it grows nothing.
    static constexpr std::size_t kMaxMembers = 20000;
    static constexpr std::size_t kMaxLeafClusters = 65536;

    using tbPart = tbBranchPart;

    // A missing Desc is the fatal "MeshDataBranch constructor error".
    explicit tbMeshDataBranch(const tbIParameters* desc);
    ~tbMeshDataBranch() override;

    // 0 once the device buffers failed to match the members.
    int IsDrawable() const override { return m_Drawable; }
    int GetBatchCopies() const override { return m_Copies; }
    const platform::math::Vec3* GetPartCentre(int part) const override;
    int GetPartOffset(platform::math::Vec3& out, int part) const override;

    const std::vector<tbLeafCluster>& GetPartLeafClusters(int part) const override;
    int Build(int flags) override;
    // Nothing to bind without a device.
    int Render(std::uintptr_t) override { return 1; }
    int Animate() override;

    // Adds the parts' counts to the totals, has the device form make the
    // buffers for `copies` copies, bounds the data by the parts' boxes and
    // writes every copy's vertices with its copy index. Returns 0 when the
    // device gave no vertex memory.
    int AssembleCopies(int copies);
    int GetTotalVertexCount() const { return m_TotalVertices; }
    int GetTotalTriangleCount() const { return m_TotalTriangles; }
    const platform::math::Box& GetBoundingBox() const { return m_Box; }
    int GetSampleStride() const { return m_SampleStride; }

    // The box the leaf clusters' height scale is measured in (all zero: none).
    void SetLeafBox(const platform::math::Box& box) { m_LeafBox = box; }
    // A wind on its way out: no part keeps it.
    void ForgetWind(const tbIWind* wind);

    // The next number of `channel`: the first still queued from the
    // manager's history, else a new one drawn and appended to it.
    std::int32_t NextTreeRandom(int channel);

    void GenerateBranches(int part);
    // Sizes the vertex and index arrays of every member with wood and resets
    // every node's frame from its yaw, pitch and roll.
    void SizeBuffers(int part);
    // With `singleMember` only the member that starts at node `first`,
    // otherwise every member of the part, in node order.
    void ComputeFrames(int first, int part, bool singleMember);
    // Control points, samples, arc length and sample frames of the member
    // that starts at `start`. False when a sample count came out wrong.
    bool BuildCurve(int part, int start);
    void PlaceLeafClusters(int part);
    void ScaleLeafClusters(int part);

protected:
    // The device form's buffers: the index buffer, filled from the parts'
    // arrays; the vertex buffers, of which the ring stream is returned
    // locked (null when refused) and unlocked by UnlockVertices.
    virtual bool CreateIndexBuffer(int) { return false; }
    virtual tbBranchVertex* CreateVertexBuffers(int) { return nullptr; }
    virtual void UnlockVertices() {}
    // Sends the members' current ring frames to the device. Returns 1, or
    // 0 when they do not match the vertices.
    virtual int WriteFrames() { return 1; }
    void SetDrawable(int drawable) { m_Drawable = drawable; }

private:
    void GenerateParts();
    bool BuildRings(tbPart& part);
    // Grows the members of `record` along the member that starts at node
    // `parentStart`, each followed by its children's and its next's; `depth`
    // counts the records above.
    void GrowRecord(tbBranchWalk& walk, const tbBranchRecord& record, int kind, int parentStart, int depth);
    // False when the member is too short to grow.
    bool GrowMember(tbBranchWalk& walk, tbRecordVisit& visit, const tbBranchRecord& record, int kind,
                    int parentStart);
    void PlaceClusters(tbBranchWalk& walk, const tbLeafRecord& leaf, int start);
    void PlaceMember(tbPart& part, int start);
    // The sample of `node`'s curve at arc length `distance` (the one at or
    // just before it, never before the first).
    int FindSample(const tbBranchNode& node, float distance) const;
    float Fraction(int channel);
    float Draw(int channel, float from, float to);
    int DrawCount(int channel, std::int32_t from, std::int32_t to);

    int m_Copies = 1;
    int m_SampleStride = 1;
    std::array<int, 4> m_LeafTextureVariants = {5, 6, 7, 8};
    std::array<std::deque<std::int32_t>, kRandomChannelCount> m_RandomQueues;
    platform::math::Box m_LeafBox;
    platform::math::Box m_Box;
    int m_TotalVertices = 0;
    int m_TotalTriangles = 0;
    int m_BatchSizeSelector = 2;
    int m_Drawable = 1;
};

}  // namespace Tamber::ProceduralGardens
