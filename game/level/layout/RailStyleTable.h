#pragma once

#include <array>
#include <string_view>

namespace Tamber::Layout {

// A track row's style name and the rail style it selects; any other name is
// style 0.
struct tbRailStyleName {
    std::string_view name;
    int style;
};

inline constexpr std::array<tbRailStyleName, 4> kRailStyleNames{{
    {"Steel", 0},
    {"SteelLift", 1},
    {"SteelWalk", 2},
    {"SteelTube", 5},
}};

}  // namespace Tamber::Layout
