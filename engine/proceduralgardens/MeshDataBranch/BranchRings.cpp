/*
 * Turns grown members into ring vertices and triangle indices, then lays the vertices out for
 * several copies of the parts. Build goes through the parts, and BuildRings fills arrays that the
 * members already own, so the curve samples must exist and SizeBuffers must have run. Within a
 * part, texture distance and vertex numbering run on from member to member. AssembleCopies comes
 * after Build, because it copies the finished vertices and joins the part boxes that BuildRings
 * widens.
 */
#include <algorithm>
#include <cmath>

#include "engine/proceduralgardens/MeshDataBranch/MeshDataBranch.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"

namespace Tamber::ProceduralGardens {
namespace {

namespace pm = platform::math;

constexpr float kTwoPi = 6.2831855f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kNoBound = 1000000.0f;
// Build flag: leave the arrays as they are.
constexpr int kSkipBuild = 4;
// Copy indices wrap at the batch's matrix slots: 14, or 30 for the wider
// batches of a selector other than 2.
constexpr int kNarrowBatchSelector = 2;
constexpr int kNarrowBatchSlots = 14;
constexpr int kWideBatchSlots = 30;

void Grow(pm::Box& box, const pm::Vec3& point) {
    box.min = pm::Minimize(box.min, point);
    box.max = pm::Maximize(box.max, point);
}

// The texture and shape values of one ring vertex.
struct tbRingStyle {
    int sides;
    bool flat;
    float flatAngle;
    int texURange;
    float texU0;
    float texU1;
    float texUPerLength;
};

// With texURange set, U climbs to texU1 at the middle vertex and falls back, so the last vertex
// ends on the U of the first. With 8 sides, texU0 0 and texU1 0.5, range is 1: vertex 2 gets 0.25,
// vertex 4 gets 1 - 0.5 = 0.5 and vertex 8 gets 0.
float RingU(const tbRingStyle& style, int m, float distance) {
    const float sides = static_cast<float>(style.sides);
    float u = 0.0f;
    if (style.texURange != 0) {
        const float range = 2.0f * (style.texU1 - style.texU0);
        const float along = static_cast<float>(m) * range / sides;
        u = m < style.sides / 2 ? style.texU0 + along : style.texU0 + range - along;
    } else {
        // Twice around the branch.
        u = 2.0f * static_cast<float>(m) / sides;
    }
    // Adding the distance travelled slants the texture around the branch as it runs along; zero or
    // less leaves U the same on every ring.
    if (style.texUPerLength > 0.0f) {
        u += style.texUPerLength * distance;
    }
    return u;
}

// A flat section folds back on itself at its middle vertex, whose normal
// turns a quarter; the back half faces the other way.
pm::Vec3 RingNormal(const tbRingStyle& style, int m, const pm::Vec3& direction) {
    if (!style.flat || m < style.sides / 2) {
        return direction;
    }
    if (m == style.sides / 2) {
        return pm::TransformNormal(direction, pm::RotationY(-kHalfPi));
    }
    return direction * -1.0f;
}

}  // namespace

int tbMeshDataBranch::Build(int flags) {
    if ((flags & kSkipBuild) != 0) {
        return 1;
    }
    // The first part that fails ends the build, and the parts before it stay filled.
    for (int i = 0; i < GetPartCount(); ++i) {
        if (!BuildRings(GetPart(i))) {
            return 0;
        }
    }
    return 1;
}

bool tbMeshDataBranch::BuildRings(tbPart& part) {
    // Both values outlive a member. V continues from the wooded member before unless
    // textureRestart is 1, and firstVertex must advance in the node order in which AssembleCopies
    // copies the vertices.
    float distance = 0.0f;
    std::uint32_t firstVertex = 0;
    for (std::size_t s = 0; s + 1 < part.nodes.size(); ++s) {
        tbBranchNode& node = part.nodes[s];
        if (node.endFlag != 0 || node.hasWood == 0) {
            continue;
        }
        const tbBranchNode& end = part.nodes[s + 1];
        const int n = node.sampleCount;
        // A curve of n segments has n + 1 samples, and a ring has sides + 1 vertices because the
        // closing one repeats the first place with its own U. The loops below index without
        // checks, so a mismatch has to stop here.
        if (n < 1 || node.sides < 1 || node.samples.size() != static_cast<std::size_t>(n) + 1 ||
            node.vertices.size() !=
                static_cast<std::size_t>(node.sides + 1) * static_cast<std::size_t>(n + 1)) {
            return false;
        }
        const tbRingStyle style{node.sides, node.flat == 1, node.flatAngle,    node.texURange,
                                node.texU0, node.texU1,     node.texUPerLength};
        float step = kTwoPi / static_cast<float>(node.sides);
        if (style.flat) {
            step *= node.flatArc;
        }
        // The radius changes evenly per sample, not per unit of arc length: w = 0 has the start's
        // radius and w = n the end's.
        const float radiusStep = (end.radius - node.radius) / static_cast<float>(n);
        if (node.textureRestart == 1) {
            distance = node.textureStartOffset;
        }
        std::size_t vertex = 0;
        for (int w = 0; w <= n; ++w) {
            const tbCurveSample& sample = node.samples[static_cast<std::size_t>(w)];
            const float radius = node.radius + static_cast<float>(w) * radiusStep;
            float theta = 0.0f;
            pm::Vec3 shift;
            if (style.flat) {
                // A flat section sweeps out over half its sides and back over the rest. With 8
                // sides and flatArc 0.5, step is pi/8, so theta starts at -pi/4, reaches pi/4 at
                // vertex 4 and is back at -pi/4 at vertex 8.
                theta = -(static_cast<float>(node.sides) * 0.25f) * step;
                const float d = radius * std::cos(theta);
                const float centre = d + (radius - d) / 2.0f;
                shift = {std::sin(node.flatAngle) * centre, 0.0f, std::cos(node.flatAngle) * centre};
            }
            // The first ring adds nothing, so its V matches the last ring of the member before
            // when both use the same repeat length.
            if (w > 0) {
                distance +=
                    pm::Length(sample.position - node.samples[static_cast<std::size_t>(w) - 1].position);
            }
            // A repeat length of zero cannot divide the distance, so such a member stretches texV0
            // to texV1 evenly over its rings.
            const float v =
                node.texRepeatLength != 0.0f
                    ? distance / node.texRepeatLength
                    : node.texV0 + (node.texV1 - node.texV0) * static_cast<float>(w) / static_cast<float>(n);
            for (int m = 0; m <= node.sides; ++m) {
                const pm::Vec3 direction{std::sin(theta), 0.0f, std::cos(theta)};
                tbBranchVertex& out = node.vertices[vertex++];
                out.direction = RingNormal(style, m, direction);
                out.u = RingU(style, m, distance);
                out.v = v;
                out.offsetX = direction.x * radius - shift.x;
                out.offsetZ = direction.z * radius - shift.z;
                out.copyIndex = 0.0f;
                theta += style.flat && m >= node.sides / 2 ? -step : step;
            }
            // Grow can widen the box but not shrink it, so building again after the samples move
            // keeps the earlier bounds as well.
            Grow(part.box, sample.position - pm::Vec3{radius, radius, radius});
            Grow(part.box, sample.position + pm::Vec3{radius, radius, radius});
        }

        const std::uint32_t sides = static_cast<std::uint32_t>(node.sides);
        std::size_t written = 0;
        for (int ring = 0; ring < n; ++ring) {
            const std::uint32_t first = firstVertex + static_cast<std::uint32_t>(ring) * (sides + 1);
            for (std::uint32_t side = 0; side < sides; ++side) {
                const std::uint32_t a = first + side;
                const std::uint32_t b = a + sides + 1;
                // Two triangles share the diagonal from a to b + 1. With 4 sides, the first quad
                // of a part has a = 0 and b = 5, which gives 0, 1, 6 and 0, 6, 5.
                for (const std::uint32_t index : {a, a + 1, b + 1, a, b + 1, b}) {
                    // Indices that do not fit are counted but not stored, so the check after the
                    // loops can reject the member without a write past the array.
                    if (written < node.indices.size()) {
                        node.indices[written] = index;
                    }
                    ++written;
                }
            }
        }
        if (written != 3 * static_cast<std::size_t>(node.triangleCount) || written > node.indices.size()) {
            return false;
        }
        firstVertex += static_cast<std::uint32_t>(node.vertexCount);
    }
    return true;
}

int tbMeshDataBranch::AssembleCopies(int copies) {
    for (const std::unique_ptr<tbPart>& part : Parts()) {
        // The totals count one copy and are not cleared here, so a second call adds to them.
        m_TotalVertices += part->vertexCount;
        m_TotalTriangles += part->triangleCount;
    }
    CreateIndexBuffer(copies);
    tbBranchVertex* out = CreateVertexBuffers(copies);
    // The box starts inside out, so the first part's corners replace both bounds; without parts it
    // stays that way.
    m_Box = {{kNoBound, kNoBound, kNoBound}, {-kNoBound, -kNoBound, -kNoBound}};
    for (const std::unique_ptr<tbPart>& part : Parts()) {
        Grow(m_Box, part->box.min);
        Grow(m_Box, part->box.max);
    }
    if (out == nullptr) {
        return 0;
    }
    const int slots = m_BatchSizeSelector == kNarrowBatchSelector ? kNarrowBatchSlots : kWideBatchSlots;
    const int parts = GetPartCount();
    for (int c = 0; c < copies; ++c) {
        for (int i = 0; i < parts; ++i) {
            // Parts are numbered through all copies before wrapping. With 3 parts and 14 slots,
            // part 2 of copy 3 gets 2 + 9 = 11, and part 2 of copy 4 gets 14 % 14 = 0.
            const float copyIndex = static_cast<float>((i + c * parts) % slots);
            for (const tbBranchNode& node : GetPart(i).nodes) {
                // This must skip the same nodes as BuildRings, or the vertices would no longer
                // line up with the index numbers.
                if (node.endFlag != 0 || node.hasWood == 0) {
                    continue;
                }
                for (const tbBranchVertex& vertex : node.vertices) {
                    *out = vertex;
                    out->copyIndex = copyIndex;
                    ++out;
                }
            }
        }
    }
    UnlockVertices();
    return 1;
}

}  // namespace Tamber::ProceduralGardens
