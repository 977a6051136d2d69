#pragma once

#include <cstdint>

#include "engine/core/Root/PickTypes.h"
#include "engine/mesh/MeshData/ElementHeights.h"
#include "engine/mesh/MeshStatistics/MeshStatistics.h"
#include "platform/math/Types.h"

namespace Tamber {
class Tamber;
class tbInstance;
class tbElement;
}  // namespace Tamber

namespace Tamber::Mesh {

struct tbStaticMeshVertex;

// Whether `instance` answers the root's current pick: it is enabled and its
// pick kind passes the root's pick filter.
bool AnswersPick(const Tamber& root, const tbInstance& instance);

// Which cross product of a triangle's edges is its facing normal; a triangle
// is hit only from the side that normal faces away from.
enum class tbPickWinding {
    kEdge1CrossEdge2,  // (b - a) x (c - a)
    kEdge2CrossEdge1,  // (c - a) x (b - a)
};

// The nearest hit of the root's pick ray on one instance, searched part by
// part. Holds the ray as it was at construction.
class tbPickSearch {
public:
    // Reads the root's pick ray and counts one ray on `counters` (null:
    // nothing is counted); the counters must outlive the search.
    tbPickSearch(const Tamber& root, tbMeshStatistics::tbBlock* counters);

    // Tests `triangles` triangles, three entries of `indices` into `vertices`
    // each, placed by `world`; every test is counted. A triangle facing the
    // ray, hit no farther than the ray's length and nearer than the best hit
    // so far becomes the candidate, answered by `entity`, `instance`,
    // `element` and `part`. Neither array is kept.
    void TestPart(const tbStaticMeshVertex* vertices, const std::uint16_t* indices, int triangles,
                  const platform::math::Matrix& world, tbPickWinding winding, void* entity,
                  tbInstance& instance, tbElement& element, int part);

    // The nearest hit so far; hit 0 when there is none.
    const tbPickResult& Candidate() const { return m_Candidate; }

    // Stamps the candidate with `kind` and stores it on `root` unless the
    // root already holds a hit (1) that is nearer or the candidate missed.
    void Offer(Tamber& root, int kind);

private:
    platform::math::Vec3 m_Start;
    platform::math::Vec3 m_Direction;
    float m_Length = 0.0f;
    float m_Best;
    tbMeshStatistics::tbBlock* m_Counters;
    tbPickResult m_Candidate;
};

}  // namespace Tamber::Mesh
