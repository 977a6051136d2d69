#include <cstddef>
#include <cstring>

#include "engine/mesh/LoftMeshData/LoftMeshData.h"

namespace Tamber::Mesh {

int tbLoftMeshData::AssembleBuffers(int keep) {
    const int copies = m_Settings.batchCopies;
    if (keep == 0) {
        CreateIndexBuffers(copies);
    }
    m_Box = BoundParts(m_Parts);
    for (const auto& part : m_Parts) {
        // Loft parts keep their path coordinates.
        part->centre = {};
    }

    void* destination = keep == 0 ? CreateVertexBuffer(copies, -1) : LockVertexBuffer(-1);
    if (destination == nullptr) {
        return 0;
    }
    auto* out = static_cast<std::byte*>(destination);
    const int partCount = GetPartCount();
    for (int copy = 0; copy < copies; ++copy) {
        for (int index = 0; index < partCount; ++index) {
            // The slot of the copy's batch position: batches hold kBatchSlots
            // elements whatever the scene model asks, as the loft draws them.
            const int position = copy * partCount + index;
            const float slot = static_cast<float>(position % kBatchSlots + 1);
            for (tbStaticMeshVertex vertex : m_Parts[static_cast<std::size_t>(index)]->vertices) {
                vertex.position.w = slot;
                std::memcpy(out, &vertex, sizeof(vertex));
                out += sizeof(vertex);
            }
        }
    }
    UnlockVertexBuffer(-1);
    return 1;
}

}  // namespace Tamber::Mesh
