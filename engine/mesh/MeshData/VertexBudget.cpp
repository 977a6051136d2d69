/*
 * Checks a group's vertices, multiplied by its copies, against the 16-bit index limit and returns
 * any problem as text.
 */
#include "engine/mesh/MeshData/VertexBudget.h"

#include <fmt/xchar.h>

#include "engine/mesh/StaticMeshData/StaticMeshVertex.h"

namespace Tamber::Mesh {

std::wstring VertexBudgetProblem(std::wstring_view description, std::int64_t vertices, int copies) {
    // The product is 64-bit, and reaching the limit exactly still passes.
    if (vertices * copies <= kMaxIndexedVertices) {
        return {};
    }
    return fmt::format(
        L"description \"{}\" brings the group to {} vertices in {} copies, more than 16-bit "
        L"indices reach",
        description, vertices, copies);
}

}  // namespace Tamber::Mesh
