#include <algorithm>

#include "engine/core/Helpers/FatalError.h"
#include "engine/core/Helpers/MathHelpers.h"
#include "engine/core/Node/INode.h"
#include "engine/spt/QuadTree/QuadTree.h"

namespace Tamber::SPT {
namespace {

// How far a box may overhang a cell on each side and still be filed in it.
constexpr float kOverhang = 0.001f;

}  // namespace

tbQuadTreeCell* tbQuadTree::FindCell(const platform::math::Box& box) const {
    if (BoxContainsXZ(box, m_Root->box, kOverhang) == 0) {
        return nullptr;
    }
    tbQuadTreeCell* cell = m_Root.get();
    while (!cell->IsLeaf()) {
        const auto child = std::find_if(
            cell->children.begin(), cell->children.end(),
            [&box](const auto& candidate) { return BoxContainsXZ(box, candidate->box, kOverhang) != 0; });
        if (child == cell->children.end()) {
            break;
        }
        cell = child->get();
    }
    return cell;
}

const tbQuadTreeCell* tbQuadTree::GetItemCell(const tbINode* item) const {
    const auto found = m_ItemMap.find(item);
    return found != m_ItemMap.end() ? found->second : nullptr;
}

int tbQuadTree::InsertNode(tbINode* item) {
    tbQuadTreeCell* cell = FindCell(item->GetBoundingBox());
    if (cell == nullptr) {
        return 1;
    }
    m_ItemMap[item] = cell;
    cell->items.push_back(item);
    return 1;
}

int tbQuadTree::VerifyNodePlacement(tbINode* item) {
    tbQuadTreeCell* cell = FindCell(item->GetBoundingBox());
    if (cell == nullptr) {
        return 1;
    }
    const auto found = m_ItemMap.find(item);
    if (found == m_ItemMap.end()) {
        ShowFatalError(L"Node not found in VerifyNodePlacement");
    }
    if (found->second == cell) {
        return 1;
    }
    UnlistItem(*found->second, item);
    found->second = cell;
    cell->items.push_back(item);
    return 1;
}

int tbQuadTree::RemoveNode(tbINode* item) {
    const auto found = m_ItemMap.find(item);
    if (found == m_ItemMap.end()) {
        ShowFatalError(L"Node not found in VerifyNodePlacement");
    }
    // The record stays: the next InsertNode of the item overwrites it.
    UnlistItem(*found->second, item);
    return 1;
}

void tbQuadTree::UnlistItem(tbQuadTreeCell& cell, const tbINode* item) {
    const auto listed = std::find(cell.items.begin(), cell.items.end(), item);
    if (listed == cell.items.end()) {
        ShowFatalError(L"Unable to find node in branch list to delete");
    }
    cell.items.erase(listed);
}

}  // namespace Tamber::SPT
