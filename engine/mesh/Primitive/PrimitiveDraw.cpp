#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/mesh/MeshData/MeshDrawShared.h"
#include "engine/mesh/Primitive/Primitive.h"
#include "engine/mesh/PrimitiveMeshData/IPrimitiveMeshData.h"
#include "platform/math/Math.h"

namespace Tamber::Mesh {

namespace pm = platform::math;

namespace {

tbMeshStatistics::tbBlock* PrimitiveCounters() {
    return StatisticsBlock(tbMeshStatistics::kPrimitive);
}

}  // namespace

int tbPrimitive::DrawGroup(std::uintptr_t argument) {
    const auto groupIndex = static_cast<int>(argument);
    if (groupIndex < 0 || groupIndex >= static_cast<int>(m_Groups.size())) {
        return 1;
    }
    tbIPrimitiveMeshData& data = *m_Groups[static_cast<std::size_t>(groupIndex)]->GetPrimitiveMeshData();
    if (data.IsDrawable() == 0) {
        return 1;
    }
    DrawQueueByDistance(
        data, m_DrawQueue, PrimitiveCounters(), tbLODLimit::kIgnore,
        [&](tbInstance& instance, int level) { DrawInstance(instance, groupIndex, data, level); });
    return 1;
}

void tbPrimitive::DrawInstance(tbInstance& instance, int groupIndex, tbIPrimitiveMeshData& data, int level) {
    m_Batch = tbBatch{};
    const tbGroup* group = instance.GetGroup(groupIndex);
    const int parts = data.GetPartCount();
    if (group == nullptr || parts == 0) {
        return;
    }
    // The buffers hold this many elements' geometry, copy after copy.
    const int bufferEnd = data.GetBatchCopies() * parts;
    for (int k = 0; k < group->GetElementCount(); ++k) {
        const tbElement* element = group->GetElement(k);
        if (element->GetEnabled() == 0 || element->GetPosition().y == kHiddenHeight) {
            // The buffers hold the parts in order: a gap would shift every
            // later element onto the wrong part.
            if (parts > 1) {
                break;
            }
            continue;
        }
        m_Batch.instanceMatrices[static_cast<std::size_t>(m_Batch.batchCount)] =
            pm::Transpose(element->GetWorldMatrix());
        ++m_Batch.batchCount;
        ++m_Batch.batchElements;
        const int part = (m_Batch.batchElements - 1) % parts;
        m_Batch.batchVertices += data.GetPartVertexCount(part);
        m_Batch.batchTriangles += data.GetPartTriangleCount(part, level);
        // A batch that began after earlier batches of the instance must still
        // end where the copies end, not only after a full set of slots.
        const bool endOfCopies = m_Batch.batchElements % bufferEnd == 0;
        if (m_Batch.batchCount != kBatchSlots && !endOfCopies) {
            continue;
        }
        FlushBatch(data);
        if (endOfCopies) {
            m_Batch.batchStartIndex = 0;
            m_Batch.batchMinIndex = 0;
        } else {
            m_Batch.batchMinIndex += m_Batch.batchVertices;
            m_Batch.batchStartIndex += 3 * m_Batch.batchTriangles;
        }
        m_Batch.batchCount = 0;
        m_Batch.batchVertices = 0;
        m_Batch.batchTriangles = 0;
    }
    if (m_Batch.batchCount != 0) {
        FlushBatch(data);
    }
}

void tbPrimitive::FlushBatch(tbIPrimitiveMeshData& data) {
    if (tbMeshStatistics::tbBlock* counters = PrimitiveCounters()) {
        counters->trianglesRendered += m_Batch.batchTriangles;
        ++counters->renderCalls;
    }
    // Parts that build nothing (no cylinders) leave nothing to draw.
    if (m_Batch.batchTriangles != 0) {
        DrawBatch(&data);
    }
}

}  // namespace Tamber::Mesh
