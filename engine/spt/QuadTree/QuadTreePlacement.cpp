#include <algorithm>
#include <iterator>
#include <memory>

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
    ListItem(*cell, item);
    return 1;
}

int tbQuadTree::VerifyNodePlacement(tbINode* item) {
    tbQuadTreeCell* cell = FindCell(item->GetBoundingBox());
    if (cell == nullptr) {
        // Left where it was filed, but picked there by its new box.
        RefreshListings(item);
        return 1;
    }
    const auto found = m_ItemMap.find(item);
    if (found == m_ItemMap.end()) {
        ShowFatalError(L"Node not found in VerifyNodePlacement");
    }
    if (found->second != cell) {
        UnlistItem(*found->second, item);
        found->second = cell;
        ListItem(*cell, item);
    }
    RefreshListings(item);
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

void tbQuadTree::ListItem(tbQuadTreeCell& cell, tbINode* item) {
    cell.items.push_back(item);
    if (cell.index == nullptr) {
        cell.index = std::make_unique<tbQuadTreeCellIndex>(cell.box);
    }
    auto listing = std::make_unique<tbQuadTreeListing>();
    listing->item = item;
    listing->cell = &cell;
    listing->order = m_NextOrder++;
    listing->box = item->GetBoundingBox();
    cell.index->Add(*listing);
    m_Listings[item].push_back(std::move(listing));
    ++m_ListingCount;
}

void tbQuadTree::UnlistItem(tbQuadTreeCell& cell, const tbINode* item) {
    const auto filings = m_Listings.find(item);
    const auto inCell = [&cell](const auto& listing) { return listing->cell == &cell; };
    const bool once = filings != m_Listings.end() &&
                      std::count_if(filings->second.begin(), filings->second.end(), inCell) == 1;
    // The one filing of an item is the same from either end, and recent
    // items, the ones moved and removed most, stand at the back.
    auto listed = cell.items.end();
    if (once) {
        const auto last = std::find(cell.items.rbegin(), cell.items.rend(), item);
        listed = last != cell.items.rend() ? std::next(last).base() : cell.items.end();
    } else {
        listed = std::find(cell.items.begin(), cell.items.end(), item);
    }
    if (listed == cell.items.end()) {
        ShowFatalError(L"Unable to find node in branch list to delete");
    }
    cell.items.erase(listed);
    if (filings == m_Listings.end()) {
        return;
    }
    // The first of the item in the list is its earliest listing there.
    std::vector<std::unique_ptr<tbQuadTreeListing>>& listings = filings->second;
    const auto first = std::find_if(listings.begin(), listings.end(), inCell);
    if (first == listings.end()) {
        return;
    }
    cell.index->Remove(**first);
    if (m_PickDepth > 0) {
        (*first)->cell = nullptr;
        m_Retired.push_back(std::move(*first));
    }
    listings.erase(first);
    --m_ListingCount;
    if (listings.empty()) {
        m_Listings.erase(filings);
    }
}

void tbQuadTree::RefreshListings(const tbINode* item) {
    const auto filings = m_Listings.find(item);
    if (filings == m_Listings.end()) {
        return;
    }
    for (const std::unique_ptr<tbQuadTreeListing>& listing : filings->second) {
        Refresh(*listing);
    }
}

void tbQuadTree::Refresh(tbQuadTreeListing& listing) {
    const platform::math::Box& box = listing.item->GetBoundingBox();
    const platform::math::Box& indexed = listing.box;
    // Not-a-number boxes compare unequal and are re-indexed every time;
    // they are few and stay in the always-tested list.
    if (box.min.x == indexed.min.x && box.min.y == indexed.min.y && box.min.z == indexed.min.z &&
        box.max.x == indexed.max.x && box.max.y == indexed.max.y && box.max.z == indexed.max.z) {
        return;
    }
    listing.cell->index->Remove(listing);
    listing.box = box;
    listing.cell->index->Add(listing);
}

void tbQuadTree::BoxChanged(const tbINode& node) {
    // Bounded: nodes that move every frame between picks would otherwise
    // pile up; past the bound one walk over all listings is cheaper.
    constexpr std::size_t kReportedSlack = 1024;
    // An instance moved by position, direction and up reports three times.
    if (m_AllReported || (!m_Reported.empty() && m_Reported.back() == &node)) {
        return;
    }
    if (m_Reported.size() >= 2 * m_ListingCount + kReportedSlack) {
        m_AllReported = true;
        m_Reported.clear();
        return;
    }
    m_Reported.push_back(&node);
}

void tbQuadTree::ReindexReported() {
    if (m_AllReported) {
        for (auto& [item, listings] : m_Listings) {
            for (const std::unique_ptr<tbQuadTreeListing>& listing : listings) {
                Refresh(*listing);
            }
        }
        m_AllReported = false;
        m_Reported.clear();
        return;
    }
    // Only nodes still listed are read: a reported node may be gone since.
    for (const tbINode* node : m_Reported) {
        RefreshListings(node);
    }
    m_Reported.clear();
}

}  // namespace Tamber::SPT
