#pragma once

#include <algorithm>
#include <vector>

namespace Tamber {

// Selection states of track pieces and supports.
inline constexpr int kUnselected = 0;
inline constexpr int kSelected = 1;
inline constexpr int kLocked = 2;

// Selects `item` (a locked one stays locked). `exclusive` lets go of every
// other unlocked item of `selected`, moving it to `unselected`.
template <typename Item>
void SelectInLists(Item* item, bool exclusive, std::vector<Item*>& selected, std::vector<Item*>& unselected) {
    if (item->selectionState != kLocked) {
        item->selectionState = kSelected;
    }
    if (exclusive) {
        std::vector<Item*> kept;
        for (Item* other : selected) {
            if (other == item || other->selectionState == kLocked) {
                kept.push_back(other);
            } else {
                other->selectionState = kUnselected;
                unselected.push_back(other);
            }
        }
        selected = std::move(kept);
    }
    if (std::find(selected.begin(), selected.end(), item) == selected.end()) {
        selected.push_back(item);
    }
    std::erase(unselected, item);
}

}  // namespace Tamber
