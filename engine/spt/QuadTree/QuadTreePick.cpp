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

}  // namespace

int tbQuadTree::PickItems(std::uintptr_t) {
    const tbPickRay& ray = ::Tamber::Tamber::GetInstance()->GetPickRay();
    const platform::math::Vec3 start = ray.start;
    const platform::math::Vec3 end = ray.end;
    Count(m_Counters->raysCollided);
    // A walk over cells without size, or from a point that is not one,
    // would never reach a cell index.
    if (m_Width <= 0 || m_Depth <= 0 || !IsFinite(start) || !IsFinite(end)) {
        return 1;
    }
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

    for (tbQuadTreeCell* cell : m_Cells) {
        cell->visited = 0;
    }
    for (;;) {
        for (tbQuadTreeCell* cell =
                 m_LeafTable[static_cast<std::size_t>(iz) * static_cast<std::size_t>(m_CellsPerSide) +
                             static_cast<std::size_t>(ix)];
             cell != nullptr && cell->visited == 0; cell = cell->parent) {
            cell->visited = 1;
            PickCellItems(*cell, start, end, n);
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

void tbQuadTree::PickCellItems(const tbQuadTreeCell& cell, const platform::math::Vec3& start,
                               const platform::math::Vec3& end, const platform::math::Vec3& direction) {
    // Indexed: a node's pick handler may re-file nodes while we walk.
    for (std::size_t i = 0; i < cell.items.size(); ++i) {
        tbINode* item = cell.items[i];
        if (item->GetVisible() == 0) {
            continue;
        }
        Count(m_Counters->rayBoxTests);
        const platform::math::Box& box = item->GetBoundingBox();
        if (!::Tamber::BoxBoundProbe(box.min, box.max, start, direction)) {
            continue;
        }
        Count(m_Counters->rayBoxTests);
        // The half-line from the end still meeting the box means the box lies
        // wholly beyond the end, unless the end is inside it.
        if (!::Tamber::BoxBoundProbe(box.min, box.max, end, direction) ||
            platform::math::Contains(box, end)) {
            Count(m_Counters->nodesCollided);
            item->GetEventManager()->Fire(Events::kPick);
        }
    }
}

}  // namespace Tamber::SPT
