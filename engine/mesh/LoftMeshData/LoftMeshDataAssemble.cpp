/*
 * Recomputes the bounds while leaving the vertices in path coordinates.
 */
#include "engine/mesh/LoftMeshData/LoftMeshData.h"

namespace Tamber::Mesh {

void tbLoftMeshData::CentreParts() {
    m_Box = BoundParts(m_Parts);
    for (const auto& part : m_Parts) {
        part->centre = {};
    }
}

}  // namespace Tamber::Mesh
