#include "engine/mesh/PrimitiveMeshData/PrimitiveMeshData.h"
#include "platform/math/Math.h"

namespace Tamber::Mesh {

namespace pm = platform::math;

namespace {

constexpr pm::Box kEmptyBox{{1000000.0f, 1000000.0f, 1000000.0f}, {-1000000.0f, -1000000.0f, -1000000.0f}};

void Grow(pm::Box& box, const pm::Vec3& point) {
    box.min = pm::Minimize(box.min, point);
    box.max = pm::Maximize(box.max, point);
}

}  // namespace

void tbPrimitiveMeshData::CentreParts() {
    m_Box = kEmptyBox;
    for (const auto& part : m_Parts) {
        part->box = kEmptyBox;
        for (const tbStaticMeshVertex& vertex : part->vertices) {
            const pm::Vec3 position{vertex.position.x, vertex.position.y, vertex.position.z};
            Grow(part->box, position);
            Grow(m_Box, position);
        }
        if (part->vertices.empty()) {
            part->box = {};
            part->centre = {};
            continue;
        }
        // Parts are stored around their centre: each element is placed at
        // its part's centre.
        part->centre = part->box.min + (part->box.max - part->box.min) * 0.5f;
        part->box.min = part->box.min - part->centre;
        part->box.max = part->box.max - part->centre;
        for (tbStaticMeshVertex& vertex : part->vertices) {
            vertex.position.x -= part->centre.x;
            vertex.position.y -= part->centre.y;
            vertex.position.z -= part->centre.z;
        }
    }
}

}  // namespace Tamber::Mesh
