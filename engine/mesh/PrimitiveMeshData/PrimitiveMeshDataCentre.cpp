#include "engine/mesh/PrimitiveMeshData/PrimitiveMeshData.h"
#include "platform/math/Math.h"

namespace Tamber::Mesh {

void tbPrimitiveMeshData::CentreParts() {
    m_Box = BoundParts(m_Parts);
    for (const auto& part : m_Parts) {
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
