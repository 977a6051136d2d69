#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/Root/PickTypes.h"
#include "engine/core/Root/Tamber.h"
#include "engine/mesh/MeshData/ElementHeights.h"
#include "engine/mesh/MeshStatistics/MeshStatistics.h"
#include "platform/math/Types.h"

namespace Tamber::Mesh {

struct tbStaticMeshVertex;
struct tbSkinnedVertex;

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
    // The same for skinned vertices, in the pose they were read in.
    void TestPart(const tbSkinnedVertex* vertices, const std::uint16_t* indices, int triangles,
                  const platform::math::Matrix& world, tbPickWinding winding, void* entity,
                  tbInstance& instance, tbElement& element, int part);

    // The nearest hit so far; hit 0 when there is none.
    const tbPickResult& Candidate() const { return m_Candidate; }

    // Stamps the candidate with `kind` and stores it on `root` unless the
    // root already holds a hit (1) that is nearer or the candidate missed.
    void Offer(Tamber& root, int kind);

private:
    template <class Vertex>
    void TestTriangles(const Vertex* vertices, const std::uint16_t* indices, int triangles,
                       const platform::math::Matrix& world, tbPickWinding winding, void* entity,
                       tbInstance& instance, tbElement& element, int part);

    platform::math::Vec3 m_Start;
    platform::math::Vec3 m_Direction;
    float m_Length = 0.0f;
    float m_Best;
    tbMeshStatistics::tbBlock* m_Counters;
    tbPickResult m_Candidate;
};

// The pick of the kinds that offer their nearest hit to the root (loft,
// primitive, skinned): when `instance` answers the root's pick, a search
// counted on `counters`, `searchParts` (search) and the candidate offered
// with the instance's pick kind.
template <class SearchParts>
void PickAndOffer(tbInstance& instance, tbMeshStatistics::tbBlock* counters, SearchParts searchParts) {
    Tamber* root = Tamber::GetInstance();
    if (!AnswersPick(*root, instance)) {
        return;
    }
    tbPickSearch search(*root, counters);
    searchParts(search);
    search.Offer(*root, instance.GetPickKind());
}

// Which height of an element says it is hidden or not to be picked: its
// world position's or its own position's.
enum class tbPickHeight { kWorld, kLocal };

// The second-coarsest of `levels` levels (the only one of fewer than two):
// picking reads a coarser level than drawing.
inline int PickLevel(int levels) {
    return std::max(levels - 2, 0);
}

// Every element k of `group` that is enabled and, by `height`, neither hidden
// nor unpickable is tested as part k mod parts of `data` at `level`, with
// `winding` and answered by `entity`; `indicesOf` (part) gives the part's
// indices at that level. Data without parts and parts without vertices or
// indices are skipped.
template <class Data, class IndicesOf>
void SearchGroupElements(tbPickSearch& search, tbInstance& instance, const tbGroup& group, const Data& data,
                         int level, tbPickHeight height, tbPickWinding winding, void* entity,
                         IndicesOf indicesOf) {
    const int parts = data.GetPartCount();
    if (parts == 0) {
        return;
    }
    for (int k = 0; k < group.GetElementCount(); ++k) {
        tbElement* element = group.GetElement(k);
        const float y =
            height == tbPickHeight::kWorld ? element->GetWorldPosition().y : element->GetPosition().y;
        if (element->GetEnabled() == 0 || y == kHiddenHeight || y == kUnpickableHeight) {
            continue;
        }
        const int part = k % parts;
        const auto* vertices = data.GetPartVertices(part);
        const std::uint16_t* indices = indicesOf(part);
        if (vertices == nullptr || indices == nullptr) {
            continue;
        }
        search.TestPart(vertices, indices, data.GetPartTriangleCount(part, level), element->GetWorldMatrix(),
                        winding, entity, instance, *element, part);
    }
}

// The part search of the kinds with one mesh data per group whose parts keep
// their vertices and level indices (loft, primitive): for the groups both
// `instance` and `groups` have, SearchGroupElements on the group's mesh data
// at its second-coarsest level of detail.
template <class Group>
void SearchPartGroups(tbPickSearch& search, tbInstance& instance,
                      const std::vector<std::unique_ptr<Group>>& groups, tbPickHeight height,
                      tbPickWinding winding, void* entity) {
    const int count = std::min(instance.GetGroupCount(), static_cast<int>(groups.size()));
    for (int g = 0; g < count; ++g) {
        const auto& data = *groups[static_cast<std::size_t>(g)]->GetLevels().front();
        const int level = PickLevel(data.GetLODCount());
        SearchGroupElements(search, instance, *instance.GetGroup(g), data, level, height, winding, entity,
                            [&](int part) { return data.GetPartIndices(part, level); });
    }
}

// The part search of the kinds with one mesh data per level (static,
// skinned): for the groups both `instance` and `groups` have,
// SearchGroupElements on the group's second-coarsest level's mesh data.
// Groups without levels are skipped.
template <class Group>
void SearchLevelGroups(tbPickSearch& search, tbInstance& instance,
                       const std::vector<std::unique_ptr<Group>>& groups, tbPickHeight height,
                       tbPickWinding winding, void* entity) {
    const int count = std::min(instance.GetGroupCount(), static_cast<int>(groups.size()));
    for (int g = 0; g < count; ++g) {
        const auto& levels = groups[static_cast<std::size_t>(g)]->GetLevels();
        const tbGroup* group = instance.GetGroup(g);
        if (group == nullptr || levels.empty()) {
            continue;
        }
        const auto& data = *levels[static_cast<std::size_t>(PickLevel(static_cast<int>(levels.size())))];
        SearchGroupElements(search, instance, *group, data, 0, height, winding, entity,
                            [&](int part) { return data.GetPartIndices(part); });
    }
}

}  // namespace Tamber::Mesh
