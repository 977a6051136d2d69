/*
 * Draws one group of a static mesh for the queued instances that are enabled. DrawGroup picks a
 * level of detail, binds its buffers and lets WalkBatches cut the instance's elements into
 * batches. The callbacks fill m_Batch slot by slot, then set its range, and FlushBatch counts the
 * call and hands over to DrawBatch. m_Batch is the state these steps share, so it must be complete
 * before FlushBatch runs.
 */
#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/mesh/MeshData/MeshDrawShared.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/mesh/StaticMesh/StaticMesh.h"
#include "engine/mesh/StaticMeshData/IStaticMeshData.h"
#include "platform/math/Math.h"

namespace Tamber::Mesh {

namespace pm = platform::math;

int tbStaticMesh::DrawGroup(std::uintptr_t argument) {
    const auto groupIndex = static_cast<int>(argument);
    if (groupIndex < 0 || groupIndex >= static_cast<int>(m_Groups.size())) {
        return 1;
    }
    const tbMeshGroup& meshGroup = *m_Groups[groupIndex];
    const std::vector<tbIStaticMeshData*>& levels = meshGroup.GetLevels();
    const int levelCount = static_cast<int>(levels.size());
    // Never draw a group without a material.
    if (levelCount == 0 || meshGroup.GetMaterial() == nullptr) {
        return 1;
    }
    tbMeshStatistics* statistics = tbMeshManager::Statistics();
    // The level whose buffers are bound now, or -1 for none. It saves a Render call when
    // neighbouring instances pick the same level: instances at levels 0, 0, 1 cause two calls, not
    // three.
    int bound = -1;
    if (levelCount == 1) {
        levels[0]->Render(0);
        bound = 0;
    }
    const pm::Vec3 eye = ActiveCameraPosition();
    for (tbInstance* instance : m_Instances.Queue().Instances()) {
        if (instance->GetEnabled() == 0) {
            continue;
        }
        const tbGroup* group = instance->GetGroup(groupIndex);
        if (group == nullptr) {
            continue;
        }
        if (levelCount > 1) {
            const int level = LevelAtDistance(levels, BoxCentreDistance(*instance, eye));
            if (level != bound) {
                levels[level]->Render(0);
                bound = level;
            }
        }
        tbIStaticMeshData* data = levels[bound];
        if (data->IsDrawable() == 0) {
            return 1;
        }
        if (statistics != nullptr) {
            ++statistics->Block(tbMeshStatistics::kStatic).rendered;
            ++statistics->Block(tbMeshStatistics::kStatic).instancesRendered;
        }
        // Cleared for each instance so that no matrix, value or range from the previous instance's
        // batches carries over.
        m_Batch = tbBatch{};
        WalkBatches(
            *group, data->GetPartCount(), data->GetBatchCopies(), tbCopiesEnd::kStartOver,
            [&](int part) {
                const int triangles = data->GetPartTriangleCount(part, 0);
                return tbPartSize{data->GetPartVertexCount(part), triangles, triangles};
            },
            [&](const tbElement& element, int slot) {
                const auto index = static_cast<std::size_t>(slot);
                // After the transpose, each of the four registers a slot takes holds one column of
                // the world matrix; DrawBatch uploads the array as it stands.
                m_Batch.matrices[index] = pm::Transpose(element.GetWorldMatrix());
                // Param4 goes before Param3 on purpose of the layout: the last component, w, is
                // the one DrawBatch compares with 1.
                m_Batch.values[index] = {element.GetParam1(), element.GetParam2(), element.GetParam4(),
                                         element.GetParam3()};
            },
            [&](const tbBatchRange& range) {
                m_Batch.range = range;
                FlushBatch(data, statistics);
            });
    }
    return 1;
}

void tbStaticMesh::FlushBatch(tbIStaticMeshData* data, tbMeshStatistics* statistics) {
    CountRenderCall(statistics != nullptr ? &statistics->Block(tbMeshStatistics::kStatic) : nullptr,
                    m_Batch.range.triangles);
    DrawBatch(data);
}

}  // namespace Tamber::Mesh
