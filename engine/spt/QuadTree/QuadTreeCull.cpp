/*
 * Decides what gets drawn in two passes over the same cell list. Cull stores a flag in the cells,
 * and Render later reads those flags and tests the single nodes of the cells left in view. Both
 * fetch the active camera afresh and hold it in a member just for the call, where InFrustum finds
 * it.
 */
#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/ICameraManager.h"
#include "engine/core/EventManager/IEventManager.h"
#include "engine/core/Node/INode.h"
#include "engine/spt/QuadTree/QuadTree.h"

namespace Tamber::SPT {

bool tbQuadTree::InFrustum(const platform::math::Box& box) const {
    return m_ActiveCamera != nullptr && m_ActiveCamera->IsBoxInFrustum(box);
}

int tbQuadTree::Cull(std::uintptr_t) {
    m_ActiveCamera = tbICameraManager::GetInstance()->GetActiveCamera();
    Count(m_Counters->treesCulled);
    // Every cell is tested whatever its parent's result (the root included).
    for (tbQuadTreeCell* cell : m_Cells) {
        Count(m_Counters->cellsCulled);
        cell->culled = InFrustum(cell->box) ? 0 : 1;
    }
    m_ActiveCamera = nullptr;
    return 1;
}

int tbQuadTree::Render(std::uintptr_t) {
    m_ActiveCamera = tbICameraManager::GetInstance()->GetActiveCamera();
    if (m_ActiveCamera != nullptr) {
        for (const tbQuadTreeCell* cell : m_Cells) {
            // Flags start at 0, so before the first Cull no cell is skipped.
            if (cell->culled == 0) {
                DrawItems(*cell);
            }
        }
    }
    m_ActiveCamera = nullptr;
    return 1;
}

void tbQuadTree::DrawItems(const tbQuadTreeCell& cell) {
    // Takes in the whole list up front, disabled nodes included; nodesRendered counts only those
    // that get the event.
    Count(m_Counters->nodesCulled, static_cast<std::int32_t>(cell.items.size()));
    // Indexed: a node's render handler may re-file nodes while we walk.
    for (std::size_t i = 0; i < cell.items.size(); ++i) {
        tbINode* item = cell.items[i];
        if (item->GetEnabled() != 0 && InFrustum(item->GetBoundingBox())) {
            Count(m_Counters->nodesRendered);
            item->GetEventManager()->Fire(Events::kRender);
        }
    }
}

}  // namespace Tamber::SPT
