#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/spt/QuadTree/QuadTreeIndex.h"
#include "platform/math/Types.h"

namespace Tamber {
class tbINode;
}

namespace Tamber::SPT {

// One cell of a quad tree, owned by its tree (children by their parent).
struct tbQuadTreeCell {
    // The nodes filed here, in filing order (not owned).
    std::vector<tbINode*> items;
    // Null in the leaves; order (low x, low z), (high x, low z), (low x,
    // high z), (high x, high z).
    std::array<std::unique_ptr<tbQuadTreeCell>, 4> children;
    // 1 when the latest cull found the cell outside the frustum.
    std::int32_t culled = 0;
    platform::math::Box box{};
    // Marks a cell already searched in the current pick pass.
    std::int32_t visited = 0;
    // Null at the root.
    tbQuadTreeCell* parent = nullptr;
    // The items' listings by where their boxes stand; made with the first
    // item filed here.
    std::unique_ptr<tbQuadTreeCellIndex> index;

    bool IsLeaf() const { return children[0] == nullptr; }
};

}  // namespace Tamber::SPT
