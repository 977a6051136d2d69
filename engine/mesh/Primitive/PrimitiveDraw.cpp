#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/mesh/MeshData/MeshDrawShared.h"
#include "engine/mesh/Primitive/Primitive.h"
#include "engine/mesh/PrimitiveMeshData/IPrimitiveMeshData.h"
#include "platform/math/Math.h"

namespace Tamber::Mesh {

namespace pm = platform::math;

int tbPrimitive::DrawGroup(std::uintptr_t argument) {
    DrawGroupQueue(m_Groups, argument, m_Instances, tbLODLimit::kIgnore,
                   [this](tbInstance& instance, int group, tbIPrimitiveMeshData& data, int level) {
                       DrawInstance(instance, group, data, level);
                   });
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
        m_Batch.matrices[static_cast<std::size_t>(m_Batch.matrixCount)] =
            pm::Transpose(element->GetWorldMatrix());
        ++m_Batch.matrixCount;
        ++m_Batch.elementCount;
        const int part = (m_Batch.elementCount - 1) % parts;
        m_Batch.vertexCount += data.GetPartVertexCount(part);
        m_Batch.triangleCount += data.GetPartTriangleCount(part, level);
        // A batch that began after earlier batches of the instance must still
        // end where the copies end, not only after a full set of slots.
        const bool endOfCopies = m_Batch.elementCount % bufferEnd == 0;
        if (m_Batch.matrixCount != kBatchSlots && !endOfCopies) {
            continue;
        }
        FlushBatch(data);
        if (endOfCopies) {
            m_Batch.startIndex = 0;
            m_Batch.minVertex = 0;
        } else {
            m_Batch.minVertex += m_Batch.vertexCount;
            m_Batch.startIndex += 3 * m_Batch.triangleCount;
        }
        m_Batch.matrixCount = 0;
        m_Batch.vertexCount = 0;
        m_Batch.triangleCount = 0;
    }
    if (m_Batch.matrixCount != 0) {
        FlushBatch(data);
    }
}

void tbPrimitive::FlushBatch(tbIPrimitiveMeshData& data) {
    CountRenderCall(m_Instances.Counters(), m_Batch.triangleCount);
    // Parts that build nothing (no cylinders) leave nothing to draw.
    if (m_Batch.triangleCount != 0) {
        DrawBatch(&data);
    }
}

}  // namespace Tamber::Mesh
