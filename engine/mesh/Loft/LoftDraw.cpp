#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/mesh/Loft/Loft.h"
#include "engine/mesh/LoftMeshData/ILoftMeshData.h"
#include "engine/mesh/MeshData/MeshDrawShared.h"
#include "platform/math/Math.h"

namespace Tamber::Mesh {

namespace pm = platform::math;

int tbLoft::ChooseLOD(std::uintptr_t argument) {
    DrawGroupQueue(m_Groups, argument, m_Instances, tbLODLimit::kHonour,
                   [this](tbInstance& instance, int group, tbILoftMeshData& data, int level) {
                       DrawInstance(instance, group, data, level);
                   });
    return 1;
}

void tbLoft::DrawInstance(tbInstance& instance, int groupIndex, tbILoftMeshData& data, int level) {
    m_Batch = tbBatch{};
    const tbGroup* group = instance.GetGroup(groupIndex);
    const int parts = data.GetPartCount();
    if (group == nullptr || parts == 0) {
        return;
    }
    const int bufferEnd = data.GetBatchCopies() * parts;
    int fullTriangles = 0;
    for (int k = 0; k < group->GetElementCount(); ++k) {
        // Buffers of more copies than a batch holds are walked once: an
        // instance draws at most that many elements.
        if (bufferEnd > kBatchSlots && m_Batch.elementCount == bufferEnd) {
            break;
        }
        const tbElement* element = group->GetElement(k);
        if (element->GetEnabled() == 0 || element->GetWorldPosition().y == kHiddenHeight) {
            // The buffers hold the parts in order: a gap would shift every
            // later element onto the wrong part.
            if (parts > 1) {
                break;
            }
            continue;
        }
        m_Batch.matrices[static_cast<std::size_t>(m_Batch.matrixCount)] =
            pm::Transpose(element->GetWorldMatrix());
        ++m_Batch.matrixCount;
        ++m_Batch.elementCount;
        const int part = (m_Batch.elementCount - 1) % parts;
        m_Batch.vertexCount += data.GetPartVertexCount(part);
        m_Batch.triangleCount += data.GetPartDrawTriangleCount(part, level);
        fullTriangles += data.GetPartTriangleCount(part, level);
        // A part shortened by the visible steps is drawn alone: the next part
        // starts after its full index list.
        const bool cut = m_Batch.triangleCount != fullTriangles;
        if (m_Batch.matrixCount != kBatchSlots && m_Batch.matrixCount != bufferEnd && !cut) {
            continue;
        }
        FlushBatch(data);
        if (m_Batch.matrixCount == bufferEnd) {
            m_Batch.startIndex = 0;
            m_Batch.minVertex = 0;
        } else {
            m_Batch.startIndex += 3 * fullTriangles;
            m_Batch.minVertex += m_Batch.vertexCount;
        }
        if (m_Batch.matrixCount == kBatchSlots || m_Batch.matrixCount == bufferEnd) {
            m_Batch.matrixCount = 0;
        }
        m_Batch.vertexCount = 0;
        m_Batch.triangleCount = 0;
        fullTriangles = 0;
    }
    if (m_Batch.triangleCount != 0) {
        FlushBatch(data);
    }
}

void tbLoft::FlushBatch(tbILoftMeshData& data) {
    CountRenderCall(m_Instances.Counters(), m_Batch.triangleCount);
    if (m_Batch.triangleCount != 0) {
        DrawBatch(&data);
    }
}

}  // namespace Tamber::Mesh
