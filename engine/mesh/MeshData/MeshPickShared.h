#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/Root/PickTypes.h"
#include "engine/mesh/MeshData/ElementHeights.h"
#include "engine/mesh/MeshStatistics/MeshStatistics.h"
#include "platform/math/Types.h"

namespace Tamber {
class Tamber;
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

// Which height of an element says it is hidden or not to be picked: its
// world position's or its own position's.
enum class tbPickHeight { kWorld, kLocal };

// The part search of the kinds with one mesh data per group whose parts keep
// their vertices and level indices (loft, primitive): for the groups both
// `instance` and `groups` have, every element k of the instance's group that
// is enabled and, by `height`, neither hidden nor unpickable is tested as
// part k mod parts of the group's mesh data at its second-coarsest level,
// with `winding` and answered by `entity`. Mesh data without parts and parts
// without vertices or indices are skipped.
template <class Group>
void SearchPartGroups(tbPickSearch& search, tbInstance& instance,
                      const std::vector<std::unique_ptr<Group>>& groups, tbPickHeight height,
                      tbPickWinding winding, void* entity) {
    const int count = std::min(instance.GetGroupCount(), static_cast<int>(groups.size()));
    for (int g = 0; g < count; ++g) {
        const tbGroup* group = instance.GetGroup(g);
        const auto& data = *groups[static_cast<std::size_t>(g)]->GetLevels().front();
        const int parts = data.GetPartCount();
        if (parts == 0) {
            continue;
        }
        const int level = std::max(data.GetLODCount() - 2, 0);
        for (int k = 0; k < group->GetElementCount(); ++k) {
            tbElement* element = group->GetElement(k);
            const float y =
                height == tbPickHeight::kWorld ? element->GetWorldPosition().y : element->GetPosition().y;
            if (element->GetEnabled() == 0 || y == kHiddenHeight || y == kUnpickableHeight) {
                continue;
            }
            const int part = k % parts;
            const tbStaticMeshVertex* vertices = data.GetPartVertices(part);
            const std::uint16_t* indices = data.GetPartIndices(part, level);
            if (vertices == nullptr || indices == nullptr) {
                continue;
            }
            search.TestPart(vertices, indices, data.GetPartTriangleCount(part, level),
                            element->GetWorldMatrix(), winding, entity, instance, *element, part);
        }
    }
}

}  // namespace Tamber::Mesh
