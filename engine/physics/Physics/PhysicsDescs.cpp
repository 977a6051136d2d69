/*
 * Deep-copies a mesh description, so that the clone's vertex and index pointers refer to arrays
 * the clone keeps alive.
 */
#include "engine/physics/Physics/PhysicsDescs.h"

namespace Tamber::Physics {

std::unique_ptr<tbIParameters> tbDescMesh::Clone() const {
    auto clone = std::make_unique<tbDescMesh>(*this);
    auto arrays = std::make_shared<Arrays>();
    if (vertices != nullptr && vertexCount > 0) {
        // Three floats per vertex, so 4 vertices copy 12 floats; indexCount counts single indices.
        arrays->vertices.assign(vertices, vertices + 3 * static_cast<std::size_t>(vertexCount));
    }
    if (indices != nullptr && indexCount > 0) {
        arrays->indices.assign(indices, indices + static_cast<std::size_t>(indexCount));
    }
    clone->vertices = arrays->vertices.empty() ? nullptr : arrays->vertices.data();
    clone->indices = arrays->indices.empty() ? nullptr : arrays->indices.data();
    // Moving the pointer leaves the arrays where they are, so the addresses taken above stay
    // valid.
    clone->m_Owned = std::move(arrays);
    return clone;
}

}  // namespace Tamber::Physics
