#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Parameters/IParameters.h"

namespace Tamber::SPT {

// What a quad tree is made from: `levels` levels (the root is level 1; taken
// into 1 .. kMaxQuadTreeLevels), `width` world units along x and `depth`
// along z, centred on `origin` (x, z). The origin is held by value, so that a
// deferred creation does not keep a pointer into its caller's frame.
struct tbDescQuadTree : tbDesc<tbDescQuadTree> {
    tbDescQuadTree() = default;
    explicit tbDescQuadTree(std::wstring treeName) : tbDesc(std::move(treeName)) {}

    std::int32_t levels = 1;
    std::int32_t width = 0;
    std::int32_t depth = 0;
    std::array<float, 2> origin{};
};

// Beyond this the cells (4^(levels-1) leaves) no longer fit in memory.
inline constexpr std::int32_t kMaxQuadTreeLevels = 10;

}  // namespace Tamber::SPT
