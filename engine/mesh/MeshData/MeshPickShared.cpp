/*
 * Finds the nearest triangle that a pick ray hits on one instance and merges it into the root's
 * single pick result. A search copies the ray when it is constructed, TestPart may replace the
 * candidate as it goes through a part's triangles, and Offer weighs that candidate against what
 * the root already holds. Offer belongs after the last part, since a hit found later reaches the
 * root only through another Offer.
 */
#include "engine/mesh/MeshData/MeshPickShared.h"

#include "engine/core/Element/Element.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/Root/Tamber.h"
#include "engine/mesh/BonesMeshData/SkinnedVertex.h"
#include "engine/mesh/StaticMeshData/StaticMeshVertex.h"
#include "platform/math/Math.h"

namespace Tamber::Mesh {

namespace pm = platform::math;

namespace {

// Starting value of the best distance. A hit must be strictly nearer than this, so one at 100000
// or beyond is dropped even when the ray is longer.
constexpr float kNoHit = 100000.0f;

template <class Vertex>
pm::Vec3 Position(const Vertex& vertex) {
    return {vertex.position.x, vertex.position.y, vertex.position.z};
}

}  // namespace

bool AnswersPick(const Tamber& root, const tbInstance& instance) {
    if (instance.GetEnabled() == 0) {
        return false;
    }
    const int filter = root.GetPickFilter();
    // The filter is compared as a whole value, not as a bit mask, so it selects either one kind or
    // every kind.
    return filter == kPickAnyKind || filter == instance.GetPickKind();
}

tbPickSearch::tbPickSearch(const Tamber& root, tbMeshStatistics::tbBlock* counters)
    : m_Start(root.GetPickRay().start), m_Best(kNoHit), m_Counters(counters) {
    const pm::Vec3 end = root.GetPickRay().end;
    // With a unit direction, hit distances and m_Length share one scale. A ray from (0, 0, 0) to
    // (0, 0, 50) gets direction (0, 0, 1) and length 50, so a triangle crossed at distance 60 is
    // rejected later.
    m_Direction = pm::Normalize(end - m_Start);
    m_Length = pm::Length(end - m_Start);
    if (m_Counters != nullptr) {
        ++m_Counters->rays;
    }
}

void tbPickSearch::TestPart(const tbStaticMeshVertex* vertices, const std::uint16_t* indices, int triangles,
                            const pm::Matrix& world, tbPickWinding winding, void* entity,
                            tbInstance& instance, tbElement& element, int part) {
    TestTriangles(vertices, indices, triangles, world, winding, entity, instance, element, part);
}

void tbPickSearch::TestPart(const tbSkinnedVertex* vertices, const std::uint16_t* indices, int triangles,
                            const pm::Matrix& world, tbPickWinding winding, void* entity,
                            tbInstance& instance, tbElement& element, int part) {
    TestTriangles(vertices, indices, triangles, world, winding, entity, instance, element, part);
}

// Moves each triangle into world space rather than the ray into the part's space, so points,
// normals and distances from differently placed parts compare directly.
template <class Vertex>
void tbPickSearch::TestTriangles(const Vertex* vertices, const std::uint16_t* indices, int triangles,
                                 const pm::Matrix& world, tbPickWinding winding, void* entity,
                                 tbInstance& instance, tbElement& element, int part) {
    for (int t = 0; t < triangles; ++t) {
        const pm::Vec3 a =
            pm::TransformCoord(Position(vertices[indices[static_cast<std::ptrdiff_t>(t) * 3]]), world);
        const pm::Vec3 b =
            pm::TransformCoord(Position(vertices[indices[static_cast<std::ptrdiff_t>(t) * 3 + 1]]), world);
        const pm::Vec3 c =
            pm::TransformCoord(Position(vertices[indices[static_cast<std::ptrdiff_t>(t) * 3 + 2]]), world);
        if (m_Counters != nullptr) {
            ++m_Counters->rayTriangleTests;
        }
        float u = 0.0f;
        float v = 0.0f;
        float distance = 0.0f;
        if (!pm::IntersectTri(a, b, c, m_Start, m_Direction, u, v, distance)) {
            continue;
        }
        const pm::Vec3 edge1 = pm::Normalize(b - a);
        const pm::Vec3 edge2 = pm::Normalize(c - a);
        const pm::Vec3 normal = pm::Normalize(
            winding == tbPickWinding::kEdge1CrossEdge2 ? pm::Cross(edge1, edge2) : pm::Cross(edge2, edge1));
        // A negative dot product means the chosen normal points back against the ray. The strict
        // comparison with m_Best keeps the first of two equally distant triangles.
        if (pm::Dot(normal, m_Direction) < 0.0f && distance <= m_Length && distance < m_Best) {
            m_Best = distance;
            m_Candidate.hit = 1;
            // u weights the edge to b and v the edge to c: u = 0.25 and v = 0.5 give 0.25a + 0.25b
            // + 0.5c.
            m_Candidate.point = a + (b - a) * u + (c - a) * v;
            m_Candidate.normal = normal;
            m_Candidate.entity = entity;
            m_Candidate.instance = &instance;
            m_Candidate.element = &element;
            m_Candidate.part = part;
            m_Candidate.distance = distance;
        }
    }
}

void tbPickSearch::Offer(Tamber& root, int kind) {
    m_Candidate.kind = kind;
    const tbPickResult& current = root.GetPickResult();
    // A miss is still stored when the root holds no hit. At equal distances the later offer wins:
    // against a current hit at 12, a candidate at 12 replaces it and one at 12.5 does not.
    if (current.hit == 1 && (m_Candidate.hit == 0 || m_Candidate.distance > current.distance)) {
        return;
    }
    root.SetPickResult(m_Candidate);
}

}  // namespace Tamber::Mesh
