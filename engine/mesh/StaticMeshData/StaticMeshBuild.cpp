/*
 * Turns loaded parts into the vertex and index lists for batched drawing. RecentrePart moves a
 * part onto its box centre, ComputeNormalsAndFrames derives face normals and binormals, and
 * FillCopies and BuildCopyIndices repeat the parts copy by copy. Those last two must walk copies
 * and parts in the same order, since the index base counts on the vertex layout of FillCopies.
 */
#include "engine/mesh/StaticMeshData/StaticMeshBuild.h"

#include <cmath>

#include "engine/mesh/MeshData/ScatterGrid.h"
#include "platform/math/Math.h"

namespace Tamber::Mesh {

namespace pm = platform::math;

void ComputeTriangleTangentFrame(const pm::Vec3& p0, const pm::Vec3& p1, const pm::Vec3& p2,
                                 const pm::Vec2& t0, const pm::Vec2& t1, const pm::Vec2& t2,
                                 pm::Vec3& tangent, pm::Vec3& binormal) {
    const pm::Vec3 e1 = p1 - p0;
    const pm::Vec3 e2 = p2 - p0;
    const float du1 = t1.x - t0.x;
    const float dv1 = t1.y - t0.y;
    const float du2 = t2.x - t0.x;
    const float dv2 = t2.y - t0.y;
    const float d = dv2 * du1 - du2 * dv1;
    // A d near zero means the texture mapping has almost no area, so the division is skipped.
    // Corners (0,0,0), (2,0,0), (0,2,0) mapped to (0,0), (0.5,0), (0,0.5) give d = 0.25 and f = 4,
    // hence tangent (4,0,0) and binormal (0,4,0); neither is normalised here.
    const float f = std::fabs(d) <= 0.0001f ? 1.0f : 1.0f / d;
    tangent = (e1 * dv2 - e2 * dv1) * f;
    binormal = (e2 * du1 - e1 * du2) * f;
}

pm::Vec3 RecentrePart(tbPartGeometry& part, pm::Box& box, pm::Box& bounds) {
    // The empty box is inverted, so the first vertex sets both corners. Positions with x of 2 and
    // 6 give centre 4 and become -2 and 2. A part without vertices gets centre 0 and keeps the
    // inverted box. The bounds are not reset, so they can gather several parts in their original
    // coordinates.
    box = kEmptyMeshBox;
    for (const tbStaticMeshVertex& vertex : part.vertices) {
        const pm::Vec3 p{vertex.position.x, vertex.position.y, vertex.position.z};
        bounds.min = pm::Minimize(bounds.min, p);
        bounds.max = pm::Maximize(bounds.max, p);
        box.min = pm::Minimize(box.min, p);
        box.max = pm::Maximize(box.max, p);
    }
    const pm::Vec3 centre = box.min + (box.max - box.min) * 0.5f;
    box.min = box.min - centre;
    box.max = box.max - centre;
    for (tbStaticMeshVertex& vertex : part.vertices) {
        vertex.position.x -= centre.x;
        vertex.position.y -= centre.y;
        vertex.position.z -= centre.z;
    }
    return centre;
}

void ComputeNormalsAndFrames(tbPartGeometry& part) {
    auto position = [&](std::uint16_t index) {
        const pm::Vec4& p = part.vertices[index].position;
        return pm::Vec3{p.x, p.y, p.z};
    };
    // One or two leftover indices that do not form a triangle are ignored. The indices must
    // already be below the vertex count.
    for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
        const std::uint16_t i0 = part.indices[i];
        const std::uint16_t i1 = part.indices[i + 1];
        const std::uint16_t i2 = part.indices[i + 2];
        const pm::Vec3 p0 = position(i0);
        const pm::Vec3 p1 = position(i1);
        const pm::Vec3 p2 = position(i2);
        // Both edges point towards p0; the two sign changes cancel, so the normal faces the same
        // way as (p1 - p0) x (p2 - p0).
        const pm::Vec3 normal = pm::Normalize(pm::Cross(pm::Normalize(p0 - p1), pm::Normalize(p0 - p2)));
        pm::Vec3 tangent;
        pm::Vec3 binormal;
        // The tangent result is dropped; WithTangents later derives it from the stored normal and
        // binormal.
        ComputeTriangleTangentFrame(p0, p1, p2, part.vertices[i0].uv, part.vertices[i1].uv,
                                    part.vertices[i2].uv, tangent, binormal);
        binormal = pm::Normalize(binormal);
        for (std::uint16_t index : {i0, i1, i2}) {
            part.vertices[index].normal = normal;
            part.vertices[index].binormal = binormal;
        }
    }
}

std::vector<tbStaticMeshVertex> WithTangents(std::span<const tbStaticMeshVertex> vertices) {
    std::vector<tbStaticMeshVertex> out(vertices.begin(), vertices.end());
    for (tbStaticMeshVertex& vertex : out) {
        vertex.tangent = pm::Cross(vertex.normal, vertex.binormal);
    }
    return out;
}

std::vector<tbStaticMeshVertex> FillCopies(std::span<const tbPartGeometry* const> parts, int copies) {
    std::vector<tbStaticMeshVertex> out;
    const int partCount = static_cast<int>(parts.size());
    for (int copy = 0; copy < copies; ++copy) {
        for (int p = 0; p < partCount; ++p) {
            // Slots count from 1 and wrap after 14. With 3 parts, part 1 of copy 4 has running
            // number 13 and gets slot 14; part 2 has number 14 and gets slot 1.
            const float slot = static_cast<float>((p + copy * partCount) % kBatchSlots + 1);
            for (tbStaticMeshVertex vertex : WithTangents(parts[p]->vertices)) {
                vertex.position.w = slot;
                out.push_back(vertex);
            }
        }
    }
    return out;
}

std::vector<std::uint16_t> BuildCopyIndices(std::span<const tbPartGeometry* const> parts, int copies) {
    std::vector<std::uint16_t> out;
    int base = 0;
    for (int copy = 0; copy < copies; ++copy) {
        for (const tbPartGeometry* part : parts) {
            for (std::uint16_t index : part->indices) {
                out.push_back(static_cast<std::uint16_t>(index + base));
            }
            // Parts of 4 and 3 vertices get bases 0 and 4 in the first copy, then 7 and 11 in the
            // second.
            base += static_cast<int>(part->vertices.size());
        }
    }
    return out;
}

int MaxCopiesFor(int totalVertices) {
    // Integer division rounds down: 1,000 vertices allow 65 copies, 70,000 allow 0. An empty set
    // returns the limit itself, which avoids dividing by zero.
    return totalVertices <= 0 ? kMaxIndexedVertices : kMaxIndexedVertices / totalVertices;
}

}  // namespace Tamber::Mesh
