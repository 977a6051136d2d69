#pragma once

#include <array>
#include <string_view>

namespace Tamber::Layout {

// A block row's physics name and how the block takes part in the physics;
// any other name is 0, none.
struct tbBlockPhysicsName {
    std::string_view name;
    int physics;
};

inline constexpr std::array<tbBlockPhysicsName, 2> kBlockPhysicsNames{{
    {"Static", 1},
    {"Dynamic", 2},
}};

}  // namespace Tamber::Layout
