#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Tamber::Mesh {

// Empty while `vertices` in `copies` copies stay within what 16-bit indices
// reach (kMaxIndexedVertices); else the problem, naming `description`, the
// one whose vertices brought the group past it.
std::wstring VertexBudgetProblem(std::wstring_view description, std::int64_t vertices, int copies);

}  // namespace Tamber::Mesh
