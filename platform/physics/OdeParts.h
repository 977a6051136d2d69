#pragma once

#include <cstdint>
#include <vector>

struct dxGeom;
struct dxBody;
struct dxTriMeshData;

namespace platform::physics {

// What the library holds of one solid: its geometry, its body (none when
// static) and, for a triangle mesh, the mesh data with the arrays it points
// into, which must live as long as the geometry.
struct OdeParts {
    dxGeom* geometry = nullptr;
    dxBody* body = nullptr;
    dxTriMeshData* mesh = nullptr;
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;

    void Destroy();
};

}  // namespace platform::physics
