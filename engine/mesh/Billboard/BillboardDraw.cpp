/*
 * Packs the quads of the queued instances into batches of shader constants. DrawGroup fills
 * m_Batch one element at a time, and FlushBatch counts the call, has the derived class draw
 * through DrawBatch and moves the batch on. DrawBatch reads the same m_Batch, so its totals must
 * be complete before a flush and may be reset only after it.
 */
#include <cmath>

#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/mesh/Billboard/Billboard.h"
#include "engine/mesh/BillboardMeshData/IBillboardMeshData.h"
#include "engine/mesh/MeshData/MeshDrawShared.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "platform/math/Math.h"

namespace Tamber::Mesh {

namespace pm = platform::math;

namespace {

// The wind slot of a quad at depth z: fmod(|z| x 0.5, 18) truncated, and 0
// for anything outside 0 to 17 (a non-finite z among them).
float WindSlot(float z) {
    // A z of -50 gives 25, and 25 modulo 18 gives slot 7, the same as for +50.
    const float slot = std::fmod(std::fabs(z) * 0.5f, static_cast<float>(kWindSlots));
    // The range test is negated so that NaN, which fails both comparisons, also ends as 0 and
    // never reaches the cast to int.
    if (!(slot >= 0.0f && slot < static_cast<float>(kWindSlots))) {
        return 0.0f;
    }
    return static_cast<float>(static_cast<int>(slot));
}

// The heading of a direction: the angle of its ground-plane part from +z
// towards +x.
float Heading(const pm::Vec3& direction) {
    // Dropping y keeps pitch out of the angle: +z gives 0 and +x gives a quarter turn, pi / 2.
    const pm::Vec3 flat = pm::Normalize(pm::Vec3{direction.x, 0.0f, direction.z});
    return std::atan2(flat.x, flat.z);
}

}  // namespace

int tbBillboard::DrawGroup(std::uintptr_t argument) {
    const auto groupIndex = static_cast<int>(argument);
    if (groupIndex < 0 || groupIndex >= static_cast<int>(m_Groups.size())) {
        return 1;
    }
    tbIBillboardMeshData* data = m_Groups[groupIndex]->GetBillboardMeshData();
    if (data == nullptr || data->IsDrawable() == 0) {
        return 1;
    }
    tbMeshStatistics* statistics = tbMeshManager::Statistics();
    if (statistics != nullptr) {
        ++statistics->Block(tbMeshStatistics::kBillboard).rendered;
    }
    // Starting from an empty batch also returns to the first copy in the buffers.
    m_Batch = tbBatch{};
    // Billboard data has one part, so a copy is one quad.
    const int parts = data->GetPartCount();
    const int capacity = data->GetBatchCopies() * parts;
    for (tbInstance* instance : m_Instances.Queue().Instances()) {
        if (instance->GetEnabled() == 0) {
            continue;
        }
        if (statistics != nullptr) {
            // An enabled instance is counted here even if all its elements turn out hidden.
            ++statistics->Block(tbMeshStatistics::kBillboard).instancesRendered;
        }
        const tbGroup* group = instance->GetGroup(groupIndex);
        if (group == nullptr) {
            continue;
        }
        for (int e = 0; e < group->GetElementCount(); ++e) {
            const tbElement* element = group->GetElement(e);
            const pm::Vec3& position = element->GetWorldPosition();
            // The exact comparison works because the height is a marker that is assigned, not a
            // computed position.
            if (element->GetEnabled() == 0 || position.y == kHiddenHeight) {
                continue;
            }
            // A full batch is flushed as soon as its last slot is filled, so the slot stays inside
            // the arrays.
            const auto slot = static_cast<std::size_t>(m_Batch.count);
            const pm::Vec3& scale = element->GetScale();
            m_Batch.positions[slot] = {position.x, position.y, position.z, WindSlot(position.z)};
            m_Batch.shapes[slot] = {scale.x, scale.y, Heading(element->GetWorldDirection()), 1.0f};
            m_Batch.parameters[slot] = {element->GetParam1(), element->GetParam2(), element->GetParam4(),
                                        element->GetParam3()};
            ++m_Batch.count;
            ++m_Batch.elements;
            const int part = (m_Batch.elements - 1) % parts;
            m_Batch.vertices += data->GetPartVertexCount(part);
            m_Batch.triangles += data->GetPartTriangleCount(part, 0);
            // With a capacity of 25 the batches hold 10, 10 and 5 quads: the third ends early
            // because 20 + 5 reaches the last copy.
            if (m_Batch.count == kBillboardBatchSlots || m_Batch.position + m_Batch.count >= capacity) {
                FlushBatch(data, instance, capacity, statistics);
            }
        }
    }
    // Quads left over form a shorter batch; if the last quad completed a batch, no empty draw is
    // issued.
    if (m_Batch.count > 0) {
        FlushBatch(data, nullptr, capacity, statistics);
    }
    return 1;
}

void tbBillboard::FlushBatch(tbIBillboardMeshData* data, tbInstance* instance, int capacity,
                             tbMeshStatistics* statistics) {
    // The triangles are counted and drawn before AdvanceBatch prepares m_Batch for the next quads.
    CountRenderCall(statistics != nullptr ? &statistics->Block(tbMeshStatistics::kBillboard) : nullptr,
                    m_Batch.triangles);
    DrawBatch(data, instance);
    AdvanceBatch(m_Batch, capacity);
}

}  // namespace Tamber::Mesh
