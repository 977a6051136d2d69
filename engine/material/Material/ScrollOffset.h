#pragma once

#include <cmath>

namespace Tamber::Material {

// A scroll offset after a step: its fractional part, so it stays in [0, 1)
// however large the step.
inline float WrapScrollOffset(float offset) {
    return offset - std::floor(offset);
}

}  // namespace Tamber::Material
