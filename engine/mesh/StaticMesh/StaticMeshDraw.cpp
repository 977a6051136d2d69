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
        m_Batch = tbBatch{};
        const int parts = data->GetPartCount();
        const int capacity = data->GetBatchCopies() * parts;
        int seen = 0;
        for (int e = 0; e < group->GetElementCount(); ++e) {
            const tbElement* element = group->GetElement(e);
            if (element->GetEnabled() == 0 || element->GetWorldPosition().y == kHiddenHeight) {
                // The copies of a multi-part mesh hold its parts in order:
                // a gap would shift every later element onto the wrong part.
                if (parts > 1) {
                    break;
                }
                continue;
            }
            const int slot = m_Batch.count;
            m_Batch.matrices[slot] = pm::Transpose(element->GetWorldMatrix());
            m_Batch.values[slot] = {element->GetParam1(), element->GetParam2(), element->GetParam4(),
                                    element->GetParam3()};
            ++m_Batch.count;
            ++seen;
            const int part = (seen - 1) % parts;
            m_Batch.vertices += data->GetPartVertexCount(part);
            m_Batch.triangles += data->GetPartTriangleCount(part, 0);
            if (m_Batch.count == kBatchSlots || m_Batch.position + m_Batch.count == capacity) {
                FlushBatch(data, capacity, statistics);
            }
        }
        if (m_Batch.count > 0) {
            FlushBatch(data, capacity, statistics);
        }
    }
    return 1;
}

void tbStaticMesh::FlushBatch(tbIStaticMeshData* data, int capacity, tbMeshStatistics* statistics) {
    CountRenderCall(statistics != nullptr ? &statistics->Block(tbMeshStatistics::kStatic) : nullptr,
                    m_Batch.triangles);
    DrawBatch(data);
    AdvanceBatch(m_Batch, capacity);
}

}  // namespace Tamber::Mesh
