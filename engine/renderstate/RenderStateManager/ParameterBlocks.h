/*
 * Holds a constant table of nine rows of eight floats, which the render-state manager hands out by
 * row number.
 */
#pragma once

#include <array>

namespace Tamber::RenderState {

// The nine fixed parameter blocks of the render-state manager.
using tbParameterBlock = std::array<float, 8>;

// A row's position is the index passed to GetParameterBlock, so reordering rows changes what
// callers receive. The table has static storage, so pointers into it stay valid.
inline constexpr std::array<tbParameterBlock, 9> kParameterBlocks = {{
    {0.5f, 1.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f},
    {1.0f, 1.0f, 1.0f, 0.0f, 0.5f, 0.0f, 0.5f, 1.0f},
    {0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f},
    {0.0f, 0.2f, 0.0f, 0.0f, 0.2f, 0.0f, 0.2f, 0.2f},
    {0.0f, 1.0f, 0.0f, 0.75f, 0.25f, 0.75f, 0.25f, 1.0f},
    {0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f},
    {1.0f, 0.5f, 1.0f, 0.0f, 0.5f, 0.0f, 0.5f, 0.5f},
    {0.5f, 1.0f, 0.5f, 0.5f, 0.0f, 0.5f, 0.0f, 1.0f},
    {1.0f, 1.0f, 1.0f, 0.5f, 0.5f, 0.5f, 0.5f, 1.0f},
}};

}  // namespace Tamber::RenderState
