#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tamber::GUI {

// The integer part of a control's float value, clamped to the int range
// first and NaN taken as 0, so that any stored value truncates defined.
inline int IntegerPart(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    constexpr double kLow = std::numeric_limits<int>::min();
    constexpr double kHigh = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(static_cast<double>(value), kLow, kHigh));
}

}  // namespace Tamber::GUI
