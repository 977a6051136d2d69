#include <algorithm>
#include <cmath>

#include "engine/core/EventManager/IEventManager.h"
#include "engine/core/Helpers/MathHelpers.h"
#include "engine/core/Node/INode.h"
#include "engine/core/Root/Tamber.h"
#include "engine/spt/QuadTree/QuadTree.h"
#include "platform/math/Geometry.h"
#include "platform/math/Vector.h"

namespace Tamber::SPT {
namespace {

bool IsFinite(const platform::math::Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The cell index of tree coordinate `position` for cells of `size`, held
// inside 0 .. count - 1.
int CellIndex(float position, float size, int count) {
    return static_cast<int>(std::clamp(position / size, 0.0f, static_cast<float>(count - 1)));
}

// How far beyond a segment's x, z bounds the items to test may stand: a
// foot and a hundred-thousandth of the coordinates, far more than the
// probes' rounding.
constexpr float kRangeMargin = 1.0f;
constexpr float kRangeMarginPerFoot = 0.00001f;

}  // namespace

int tbQuadTree::PickItems(std::uintptr_t) {
    const tbPickRay& ray = ::Tamber::Tamber::GetInstance()->GetPickRay();
    const platform::math::Vec3 start = ray.start;
    const platform::math::Vec3 end = ray.end;
    Count(m_Counters->raysCollided);
    // Listings taken out during the pass are freed when the outermost ends.
    struct tbPassDepth {
        tbQuadTree& tree;
        explicit tbPassDepth(tbQuadTree& owner) : tree(owner) { ++tree.m_PickDepth; }
        ~tbPassDepth() {
            if (--tree.m_PickDepth == 0) {
                tree.m_Retired.clear();
            }
        }
        tbPassDepth(const tbPassDepth&) = delete;
        tbPassDepth& operator=(const tbPassDepth&) = delete;
    } depth(*this);
    // A walk over cells without size, or from a point that is not one,
    // would never reach a cell index.
    if (m_Width <= 0 || m_Depth <= 0 || !IsFinite(start) || !IsFinite(end)) {
        return 1;
    }
    ReindexReported();
    const platform::math::Vec3 segment = end - start;
    float remaining = platform::math::Length(segment);
    platform::math::Vec3 n;
    NormalizeVector(n, segment);

    const float cellWidth = static_cast<float>(m_Width) / static_cast<float>(m_CellsPerSide);
    const float cellDepth = static_cast<float>(m_Depth) / static_cast<float>(m_CellsPerSide);
    float fx = start.x - m_OriginX + static_cast<float>(m_Width) / 2.0f;
    float fz = start.z - m_OriginZ + static_cast<float>(m_Depth) / 2.0f;
    int ix = CellIndex(fx, cellWidth, m_CellsPerSide);
    int iz = CellIndex(fz, cellDepth, m_CellsPerSide);
    float bx = cellWidth * static_cast<float>(ix) + (n.x > 0.0f ? cellWidth : 0.0f);
    float bz = cellDepth * static_cast<float>(iz) + (n.z > 0.0f ? cellDepth : 0.0f);
    const int sx = n.x > 0.0f ? 1 : -1;
    const int sz = n.z > 0.0f ? 1 : -1;

    // The segment's bounds on x and z, widened past any rounding of the
    // probes: an item the probes find stands within them.
    const float reach = kRangeMargin + kRangeMarginPerFoot * std::max({std::fabs(start.x), std::fabs(start.z),
                                                                       std::fabs(end.x), std::fabs(end.z)});
    platform::math::Box range;
    range.min = {std::min(start.x, end.x) - reach, 0.0f, std::min(start.z, end.z) - reach};
    range.max = {std::max(start.x, end.x) + reach, 0.0f, std::max(start.z, end.z) + reach};

    for (tbQuadTreeCell* cell : m_Cells) {
        cell->visited = 0;
    }
    for (;;) {
        for (tbQuadTreeCell* cell =
                 m_LeafTable[static_cast<std::size_t>(iz) * static_cast<std::size_t>(m_CellsPerSide) +
                             static_cast<std::size_t>(ix)];
             cell != nullptr && cell->visited == 0; cell = cell->parent) {
            cell->visited = 1;
            PickCellItems(*cell, start, end, n, range);
        }
        // A segment with no run over the ground stays above its first leaf.
        if (n.x == 0.0f && n.z == 0.0f) {
            break;
        }
        float tx = std::fabs(bx - fx);
        float tz = std::fabs(bz - fz);
        bool stepX = false;
        bool stepZ = false;
        if (n.x != 0.0f && n.z != 0.0f) {
            tx = tx / std::fabs(n.x);
            tz = tz / std::fabs(n.z);
            stepX = tz >= tx;
            stepZ = tz <= tx;
        } else if (n.x != 0.0f) {
            stepX = true;
        } else {
            stepZ = true;
        }
        const float t = stepZ ? tz : tx;
        if (stepX) {
            ix += sx;
            bx += static_cast<float>(sx) * cellWidth;
            if (ix < 0 || ix >= m_CellsPerSide) {
                break;
            }
        }
        if (stepZ) {
            iz += sz;
            bz += static_cast<float>(sz) * cellDepth;
            if (iz < 0 || iz >= m_CellsPerSide) {
                break;
            }
        }
        if (remaining < t) {
            break;
        }
        remaining = remaining - t;
        fx = fx + t * n.x;
        fz = fz + t * n.z;
    }
    return 1;
}

void tbQuadTree::PickCellItems(tbQuadTreeCell& cell, const platform::math::Vec3& start,
                               const platform::math::Vec3& end, const platform::math::Vec3& direction,
                               const platform::math::Box& range) {
    const std::size_t first = m_Candidates.size();
    if (cell.index == nullptr || !cell.index->Gather(range, NextStamp(), m_Candidates)) {
        // Indexed: a node's pick handler may re-file nodes while we walk.
        for (std::size_t i = 0; i < cell.items.size(); ++i) {
            if (cell.items[i]->GetVisible() != 0) {
                PickItem(*cell.items[i], start, end, direction);
            }
        }
        return;
    }
    std::sort(m_Candidates.begin() + static_cast<std::ptrdiff_t>(first), m_Candidates.end(),
              [](const tbQuadTreeListing* a, const tbQuadTreeListing* b) { return a->order < b->order; });
    // Handlers may re-file or remove items, and pick again (growing the
    // list): a listing taken out since the gather has no cell.
    for (std::size_t i = first; i < m_Candidates.size(); ++i) {
        const tbQuadTreeListing& listing = *m_Candidates[i];
        if (listing.cell == &cell && listing.item->GetVisible() != 0) {
            PickItem(*listing.item, start, end, direction);
        }
    }
    m_Candidates.resize(first);
}

void tbQuadTree::PickItem(tbINode& item, const platform::math::Vec3& start, const platform::math::Vec3& end,
                          const platform::math::Vec3& direction) {
    Count(m_Counters->rayBoxTests);
    const platform::math::Box& box = item.GetBoundingBox();
    if (!::Tamber::BoxBoundProbe(box.min, box.max, start, direction)) {
        return;
    }
    Count(m_Counters->rayBoxTests);
    // The half-line from the end still meeting the box means the box lies
    // wholly beyond the end, unless the end is inside it.
    if (!::Tamber::BoxBoundProbe(box.min, box.max, end, direction) || platform::math::Contains(box, end)) {
        Count(m_Counters->nodesCollided);
        item.GetEventManager()->Fire(Events::kPick);
    }
}

std::uint32_t tbQuadTree::NextStamp() {
    if (++m_Stamp == 0) {
        for (auto& [item, listings] : m_Listings) {
            for (const std::unique_ptr<tbQuadTreeListing>& listing : listings) {
                listing->stamp = 0;
            }
        }
        m_Stamp = 1;
    }
    return m_Stamp;
}

}  // namespace Tamber::SPT
