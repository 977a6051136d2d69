/*
 * Sizes the arrays of members with wood and fits the leaf clusters to the curves. SizeBuffers
 * derives the array sizes from sides and sample counts, and BuildRings later relies on exactly
 * these sizes. PlaceLeafClusters reads the members' current samples and ScaleLeafClusters reads
 * the resulting positions, so they run in that order whenever the curves change.
 */
#include <algorithm>

#include "engine/proceduralgardens/MeshDataBranch/MeshDataBranch.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"

namespace Tamber::ProceduralGardens {
namespace {

namespace pm = platform::math;

// Below this share of the crown's height a cluster is scaled down, to a
// quarter at the bottom.
constexpr float kFullSizeHeight = 0.8f;
constexpr float kSmallestScale = 0.25f;

bool IsZero(const pm::Box& box) {
    const pm::Vec3 zero;
    return box.min.x == zero.x && box.min.y == zero.y && box.min.z == zero.z && box.max.x == zero.x &&
           box.max.y == zero.y && box.max.z == zero.z;
}

}  // namespace

void tbMeshDataBranch::SizeBuffers(int partIndex) {
    tbPart& part = GetPart(partIndex);
    part.vertexCount = 0;
    part.triangleCount = 0;
    for (tbBranchNode& node : part.nodes) {
        if (node.endFlag == 0 && node.hasWood != 0) {
            const int rings = node.sampleCount + 1;
            // With 8 sides and a sampleCount of 100 this is 9 x 101 = 909 vertices, followed by
            // 1600 triangles and 4801 indices.
            const int vertices = (node.sides + 1) * rings;
            node.vertices.assign(static_cast<std::size_t>(vertices), tbBranchVertex{});
            node.vertexCount = vertices;
            part.vertexCount += vertices;
            node.triangleCount = node.sides * node.sampleCount * 2;
            // Three indices a triangle and one spare.
            node.indices.assign(static_cast<std::size_t>(node.triangleCount) * 3 + 1, 0);
            part.triangleCount += node.triangleCount;
        }
        const pm::Matrix turn = pm::RotationYawPitchRoll(node.yaw, node.pitch, -node.roll);
        node.frame = {pm::TransformNormal({0.0f, 0.0f, 1.0f}, turn),
                      pm::TransformNormal({1.0f, 0.0f, 0.0f}, turn),
                      pm::TransformNormal({0.0f, 1.0f, 0.0f}, turn)};
    }
}

void tbMeshDataBranch::PlaceLeafClusters(int partIndex) {
    tbPart& part = GetPart(partIndex);
    for (tbLeafCluster& cluster : part.clusters) {
        const tbBranchNode& member = part.nodes[static_cast<std::size_t>(cluster.node)];
        const float distance = member.curveLength * cluster.relativePosition;
        const tbCurveSample& sample = member.samples[static_cast<std::size_t>(FindSample(member, distance))];
        // The distance left over after the sample is walked along its forward direction. A
        // relativePosition of 0.37 on a length of 10 asks for 3.7, so from a sample at 3.6 the
        // cluster moves on by 0.1.
        cluster.position =
            sample.position + sample.frame.forward * std::max(0.0f, distance - sample.distance);
    }
}

void tbMeshDataBranch::ScaleLeafClusters(int partIndex) {
    // Without a leaf box the clusters keep the scale they already have.
    if (IsZero(m_LeafBox)) {
        return;
    }
    // In a box from 0 to 10, full size begins at 8: a cluster at 4 gets 0.5, and one at 1 works
    // out at 0.125 but is held at 0.25.
    const float fullSizeAt = (m_LeafBox.max.y - m_LeafBox.min.y) * kFullSizeHeight;
    for (tbLeafCluster& cluster : GetPart(partIndex).clusters) {
        const float height = std::max(0.0f, cluster.position.y - m_LeafBox.min.y);
        // A flat box has no height to measure: every cluster is full size.
        cluster.heightScale =
            fullSizeAt > 0.0f ? std::clamp(height / fullSizeAt, kSmallestScale, 1.0f) : 1.0f;
    }
}

}  // namespace Tamber::ProceduralGardens
