#pragma once

namespace Tamber::Mesh {

// Elements at this height are hidden: neither drawn nor picked.
inline constexpr float kHiddenHeight = -100000.0f;
// Elements at this height are drawn but never picked.
inline constexpr float kUnpickableHeight = -10000.0f;

}  // namespace Tamber::Mesh
