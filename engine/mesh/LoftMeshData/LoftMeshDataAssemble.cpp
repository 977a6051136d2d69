#include <cstddef>
#include <cstring>

#include "engine/mesh/LoftMeshData/LoftMeshData.h"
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

int tbLoftMeshData::AssembleBuffers(int keep) {
    const int copies = m_Settings.batchCopies;
    if (keep == 0) {
        CreateIndexBuffers(copies);
    }
    m_Box = kEmptyBox;
    for (const auto& part : m_Parts) {
        part->box = kEmptyBox;
        for (const tbStaticMeshVertex& vertex : part->vertices) {
            const pm::Vec3 position{vertex.position.x, vertex.position.y, vertex.position.z};
            Grow(part->box, position);
            Grow(m_Box, position);
        }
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
