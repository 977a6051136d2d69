/*
 * Walks a queue of instances, picks a level of detail for each from its camera distance and hands
 * it to a callback that draws it. The helpers around the walk measure distances, issue a batch of
 * element matrices with its triangles, and widen the far plane for the length of a draw. Counting
 * runs through a statistics block that may be null, in which case drawing goes on uncounted.
 */
#include "engine/mesh/MeshData/MeshDrawShared.h"

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/ICameraManager.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/Root/Tamber.h"
#include "engine/mesh/Mesh/IMeshData.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "platform/gfx/Device.h"
#include "platform/math/Math.h"

namespace Tamber::Mesh {

namespace pm = platform::math;

namespace {

// Instances farther than this from the camera cast no shadow.
constexpr float kShadowDistance = 700.0f;
// Levels above this are used but not counted.
constexpr int kCountedLevels = 4;

// Levels 0 to 3 have a counter; a higher level leaves the counts as they are.
void CountLevel(tbMeshStatistics::tbBlock* counters, int level) {
    if (counters != nullptr && level >= 0 && level < kCountedLevels) {
        ++counters->lod[static_cast<std::size_t>(level)];
    }
}

}  // namespace

pm::Vec3 ActiveCameraPosition() {
    const tbICamera* camera = tbICameraManager::GetInstance()->GetActiveCamera();
    return camera != nullptr ? camera->GetPosition() : pm::Vec3{};
}

void WithFarPlaneWidenedTo(float distance, const std::function<void()>& draw) {
    tbICamera* camera = tbICameraManager::GetInstance()->GetActiveCamera();
    const float farPlane = camera != nullptr ? camera->GetFarPlane() : 0.0f;
    // With a far plane of 1000, a distance of 1500 widens it and 800 leaves the camera untouched.
    const bool widened = camera != nullptr && distance > farPlane;
    if (widened) {
        camera->SetFarPlane(distance);
    }
    draw();
    if (widened) {
        // Goes to the camera fetched at the start, even if `draw` made another one active.
        camera->SetFarPlane(farPlane);
    }
}

tbMeshStatistics::tbBlock* StatisticsBlock(tbMeshStatistics::Kind kind) {
    tbMeshStatistics* statistics = tbMeshManager::Statistics();
    return statistics != nullptr ? &statistics->Block(kind) : nullptr;
}

float BoxCentreDistance(const tbInstance& instance, const pm::Vec3& eye) {
    const pm::Box& box = instance.GetBoundingBox();
    return pm::Length(box.min + (box.max - box.min) * 0.5f - eye);
}

void IssuePartBatch(platform::gfx::Device& device, const tbPartBatch& batch) {
    const tbBatchRange& range = batch.range;
    // Each matrix fills four registers, so 3 slots set 12 of them, c40 to c51.
    device.SetVertexShaderConstants(kFirstInstanceRegister, &batch.matrices[0].m[0][0], 4 * range.slots);
    device.DrawIndexedPrimitive(platform::gfx::PrimitiveType::TriangleList, 0, range.minVertex,
                                range.vertices, range.startIndex, range.triangles);
}

void CountRenderCall(tbMeshStatistics::tbBlock* counters, int triangles) {
    if (counters != nullptr) {
        counters->trianglesRendered += triangles;
        ++counters->renderCalls;
    }
}

void DrawQueueByDistance(tbIMeshData& data, const std::vector<tbInstance*>& queue,
                         tbMeshStatistics::tbBlock* counters, tbLODLimit limit,
                         const tbDrawInstanceFn& draw) {
    if (counters != nullptr) {
        ++counters->rendered;
    }
    const int levels = data.GetLODCount();
    // No level has this number, so with several levels the first enabled instance always selects
    // one.
    int current = -1;
    if (levels <= 1) {
        data.SelectLOD(0);
        current = 0;
        CountLevel(counters, 0);
    }
    const pm::Vec3 eye = ActiveCameraPosition();
    const Tamber* root = Tamber::GetInstance();
    for (tbInstance* instance : queue) {
        if (instance->GetEnabled() == 0) {
            continue;
        }
        if (levels > 1) {
            const float distance = BoxCentreDistance(*instance, eye);
            int level = 0;
            // Stops at the first level out of reach, so the distances must ascend. With levels
            // from 0, 100 and 300, an instance at 150 gets level 1 and one at exactly 300 gets
            // level 2.
            while (level + 1 < levels && data.GetLOD(level + 1)->distance <= distance) {
                ++level;
            }
            // A limit of -1 means no cap.
            if (limit == tbLODLimit::kHonour && data.GetLODLimit() != -1 && level > data.GetLODLimit()) {
                level = data.GetLODLimit();
            }
            // Counts switches, not instances: levels 0, 0, 1, 0 in queue order add two to level 0
            // and one to level 1.
            if (level != current) {
                data.SelectLOD(level);
                current = level;
                CountLevel(counters, level);
            }
        }
        // Measured to the instance's position, not its box centre, and after the level was
        // selected, so a skipped instance can still have switched the level.
        if (root->GetShadowFlag() == 1 && pm::Length(instance->GetPosition() - eye) > kShadowDistance) {
            continue;
        }
        if (counters != nullptr) {
            ++counters->instancesRendered;
        }
        draw(*instance, current);
    }
}

}  // namespace Tamber::Mesh
