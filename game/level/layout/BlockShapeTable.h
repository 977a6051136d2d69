#pragma once

#include <array>
#include <string_view>

namespace Tamber::Layout {

// A block row's shape name and its shape code; any other name is code 7.
struct tbBlockShapeName {
    std::string_view name;
    int shape;
};

inline constexpr std::array<tbBlockShapeName, 1> kBlockShapeNames{{
    {"Pyramid", 8},
}};

}  // namespace Tamber::Layout
