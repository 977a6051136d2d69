/*
 * Draws one group of the loft for the queued instances. ChooseLOD hands each instance and its
 * chosen level to DrawInstance, which gathers element matrices into m_Batch and passes every
 * finished range to FlushBatch, and that calls the platform's DrawBatch.
 */
#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/mesh/Loft/Loft.h"
#include "engine/mesh/LoftMeshData/ILoftMeshData.h"
#include "engine/mesh/MeshData/MeshDrawShared.h"
#include "platform/math/Math.h"

namespace Tamber::Mesh {

namespace pm = platform::math;

int tbLoft::ChooseLOD(std::uintptr_t argument) {
    // A caller may cap how coarse a loft gets (its data's SetLODLimit).
    DrawGroupQueue(m_Groups, argument, m_Instances, tbLODLimit::kHonour,
                   [this](tbInstance& instance, int group, tbILoftMeshData& data, int level) {
                       DrawInstance(instance, group, data, level);
                   });
    return 1;
}

void tbLoft::DrawInstance(tbInstance& instance, int groupIndex, tbILoftMeshData& data, int level) {
    // m_Batch is a member shared with DrawBatch, so it is reset here to keep matrices of the
    // previous instance out of this one.
    m_Batch = tbBatch{};
    const tbGroup* group = instance.GetGroup(groupIndex);
    if (group == nullptr) {
        return;
    }
    WalkBatches(
        *group, data.GetPartCount(), data.GetBatchCopies(), tbCopiesEnd::kStopBeyondOneBatch,
        [&](int part) {
            // Both the triangles to draw and the full count are given, so a shortened part can be
            // recognised: 40 of 100 means the visible steps cut it.
            return tbPartSize{data.GetPartVertexCount(part), data.GetPartDrawTriangleCount(part, level),
                              data.GetPartTriangleCount(part, level)};
        },
        [&](const tbElement& element, int slot) {
            m_Batch.matrices[static_cast<std::size_t>(slot)] = pm::Transpose(element.GetWorldMatrix());
        },
        [&](const tbBatchRange& range) {
            m_Batch.range = range;
            FlushBatch(data);
        });
}

void tbLoft::FlushBatch(tbILoftMeshData& data) {
    // The call is counted before the zero test, so a batch with no triangles still enters the
    // counters but never reaches the device.
    CountRenderCall(m_Instances.Counters(), m_Batch.range.triangles);
    if (m_Batch.range.triangles != 0) {
        DrawBatch(&data);
    }
}

}  // namespace Tamber::Mesh
