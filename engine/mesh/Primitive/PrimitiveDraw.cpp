/*
 * Draws the queued instances of one primitive group. DrawGroup passes each instance and its level
 * to DrawInstance, which gathers element matrices and a range in m_Batch; FlushBatch then counts
 * that batch and hands it to the virtual DrawBatch. As DrawBatch reads m_Batch, both must be
 * filled in before the flush.
 */
#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/mesh/MeshData/MeshDrawShared.h"
#include "engine/mesh/Primitive/Primitive.h"
#include "engine/mesh/PrimitiveMeshData/IPrimitiveMeshData.h"
#include "platform/math/Math.h"

namespace Tamber::Mesh {

namespace pm = platform::math;

int tbPrimitive::DrawGroup(std::uintptr_t argument) {
    // Primitives draw the level the distance picks: a level limit is for
    // lofts, whose data a caller may cap (SetLODLimit).
    DrawGroupQueue(m_Groups, argument, m_Instances, tbLODLimit::kIgnore,
                   [this](tbInstance& instance, int group, tbIPrimitiveMeshData& data, int level) {
                       DrawInstance(instance, group, data, level);
                   });
    return 1;
}

void tbPrimitive::DrawInstance(tbInstance& instance, int groupIndex, tbIPrimitiveMeshData& data, int level) {
    // Clears the matrices and range left by the instance drawn before.
    m_Batch = tbBatch{};
    const tbGroup* group = instance.GetGroup(groupIndex);
    if (group == nullptr) {
        return;
    }
    WalkBatches(
        *group, data.GetPartCount(), data.GetBatchCopies(), tbCopiesEnd::kStartOver,
        [&](int part) {
            // Only the triangle count depends on the level; the vertex count is the same at every
            // level of a part.
            const int triangles = data.GetPartTriangleCount(part, level);
            return tbPartSize{data.GetPartVertexCount(part), triangles, triangles};
        },
        [&](const tbElement& element, int slot) {
            m_Batch.matrices[static_cast<std::size_t>(slot)] = pm::Transpose(element.GetWorldMatrix());
        },
        [&](const tbBatchRange& range) {
            m_Batch.range = range;
            FlushBatch(data);
        });
}

void tbPrimitive::FlushBatch(tbIPrimitiveMeshData& data) {
    // Counted ahead of the test, so a batch of 0 triangles is still reported here.
    CountRenderCall(m_Instances.Counters(), m_Batch.range.triangles);
    // Parts that build nothing (no cylinders) leave nothing to draw.
    if (m_Batch.range.triangles != 0) {
        DrawBatch(&data);
    }
}

}  // namespace Tamber::Mesh
