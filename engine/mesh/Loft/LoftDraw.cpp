#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Root/Tamber.h"
#include "engine/mesh/Loft/Loft.h"
#include "engine/mesh/LoftMeshData/ILoftMeshData.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "platform/math/Math.h"

namespace Tamber::Mesh {

namespace pm = platform::math;

namespace {

// Elements at this height are hidden: neither drawn nor picked.
constexpr float kHiddenHeight = -100000.0f;
// Instances farther than this from the camera cast no shadow.
constexpr float kShadowDistance = 700.0f;
// Levels above this are used but not counted.
constexpr int kCountedLevels = 4;

pm::Vec3 CameraPosition() {
    const tbICamera* camera = Camera::tbCameraManager::GetInstance()->GetActiveCamera();
    return camera != nullptr ? camera->GetPosition() : pm::Vec3{};
}

tbMeshStatistics::tbBlock* LoftCounters() {
    tbMeshStatistics* statistics = tbMeshManager::Statistics();
    return statistics != nullptr ? &statistics->Block(tbMeshStatistics::kLoft) : nullptr;
}

void CountLevel(tbMeshStatistics::tbBlock* counters, int level) {
    if (counters != nullptr && level >= 0 && level < kCountedLevels) {
        ++counters->lod[static_cast<std::size_t>(level)];
    }
}

}  // namespace

int tbLoft::ChooseLOD(std::uintptr_t argument) {
    const auto groupIndex = static_cast<int>(argument);
    if (groupIndex < 0 || groupIndex >= static_cast<int>(m_Groups.size())) {
        return 1;
    }
    tbILoftMeshData& data = *m_Groups[static_cast<std::size_t>(groupIndex)]->GetLoftMeshData();
    if (data.IsDrawable() == 0) {
        return 1;
    }
    tbMeshStatistics::tbBlock* counters = LoftCounters();
    if (counters != nullptr) {
        ++counters->rendered;
    }
    const int levels = data.GetLODCount();
    int current = -1;
    if (levels <= 1) {
        data.SelectLOD(0);
        current = 0;
        CountLevel(counters, 0);
    }
    const pm::Vec3 eye = CameraPosition();
    const Tamber* root = Tamber::GetInstance();
    for (tbInstance* instance : m_RenderQueue) {
        if (instance->GetEnabled() == 0) {
            continue;
        }
        if (levels > 1) {
            const pm::Box& box = instance->GetBoundingBox();
            const float distance = pm::Length(box.min + (box.max - box.min) * 0.5f - eye);
            int level = 0;
            while (level + 1 < levels && data.GetLOD(level + 1)->distance <= distance) {
                ++level;
            }
            if (data.GetLODLimit() != -1 && level > data.GetLODLimit()) {
                level = data.GetLODLimit();
            }
            if (level != current) {
                data.SelectLOD(level);
                current = level;
                CountLevel(counters, level);
            }
        }
        if (root->GetShadowFlag() == 1 && pm::Length(instance->GetPosition() - eye) > kShadowDistance) {
            continue;
        }
        if (counters != nullptr) {
            ++counters->instancesRendered;
        }
        DrawInstance(*instance, groupIndex, data, current);
    }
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
    if (tbMeshStatistics::tbBlock* counters = LoftCounters()) {
        counters->trianglesRendered += m_Batch.triangleCount;
        ++counters->renderCalls;
    }
    if (m_Batch.triangleCount != 0) {
        DrawBatch(&data);
    }
}

}  // namespace Tamber::Mesh
