#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/mesh/MeshData/BatchWalker.h"
#include "engine/mesh/MeshData/ElementHeights.h"
#include "engine/mesh/MeshStatistics/MeshStatistics.h"
#include "engine/mesh/StaticMeshData/StaticMeshVertex.h"
#include "platform/math/Types.h"

namespace platform::gfx {
class Device;
}

namespace Tamber {
class tbIMeshData;
class tbInstance;
}  // namespace Tamber

namespace Tamber::Mesh {

// The active camera's position; the origin while no camera is active.
platform::math::Vec3 ActiveCameraPosition();

// The statistics block of `kind`, or null while the mesh manager keeps no
// statistics.
tbMeshStatistics::tbBlock* StatisticsBlock(tbMeshStatistics::Kind kind);

// Runs `draw` with the active camera's far plane pushed out to `distance`
// when that is farther, and restores it afterwards.
void WithFarPlaneWidenedTo(float distance, const std::function<void()>& draw);

// The batch of the kinds whose buffers hold copies of every part (loft,
// primitive): transposed element matrices from slot 0 and where the batch
// lies in the mesh data's buffers.
struct tbPartBatch {
    std::array<platform::math::Matrix, kBatchSlots> matrices{};
    tbBatchRange range;
};

// Sets the range's element matrices from the first instance register (c40)
// on and draws the range as one indexed triangle list.
void IssuePartBatch(platform::gfx::Device& device, const tbPartBatch& batch);

// Counts one render call of `triangles` triangles on `counters` (null:
// nothing is counted).
void CountRenderCall(tbMeshStatistics::tbBlock* counters, int triangles);

// The distance from `eye` to the centre of the box of `instance`.
float BoxCentreDistance(const tbInstance& instance, const platform::math::Vec3& eye);

// The level of `levels` (nearest first, each with the camera distance from
// which it applies) for an instance at `distance`: the last one whose
// distance it reaches, the first when it reaches none.
template <class Data>
int LevelAtDistance(const std::vector<Data*>& levels, float distance) {
    int level = 0;
    for (int i = 1; i < static_cast<int>(levels.size()) && levels[i]->GetLODDistance() <= distance; ++i) {
        level = i;
    }
    return level;
}

// Moves a batch of the kinds whose buffers hold copies of every part
// (skinned, billboard) past what it drew: on to the next element of the copies,
// or back to the first copy once it reached `capacity`, so that a batch never
// runs past them; the batch's count, vertices and triangles start again.
template <class Batch>
void AdvanceBatch(Batch& batch, int capacity) {
    if (batch.position + batch.count >= capacity) {
        batch.position = 0;
        batch.minIndex = 0;
        batch.startIndex = 0;
    } else {
        batch.position += batch.count;
        batch.minIndex += batch.vertices;
        batch.startIndex += 3 * batch.triangles;
    }
    batch.count = 0;
    batch.vertices = 0;
    batch.triangles = 0;
}

// Whether the level chosen by distance is capped at the mesh data's LOD limit.
enum class tbLODLimit { kIgnore, kHonour };

// Called for each instance that is drawn, with the level selected on the data.
using tbDrawInstanceFn = std::function<void(tbInstance& instance, int level)>;

// The level walk the kinds with their own levels share. Counts one render on
// `counters` (null: nothing is counted), then for every enabled instance of
// `queue`: the level by the distance from the camera to the centre of its
// box (level 0 once for all when `data` has fewer than two levels), capped by
// the data's LOD limit under tbLODLimit::kHonour, selected on `data` and
// counted whenever it changes; in the shadow pass, instances farther than 700
// from the camera are skipped; the rest are counted and passed to `draw`.
void DrawQueueByDistance(tbIMeshData& data, const std::vector<tbInstance*>& queue,
                         tbMeshStatistics::tbBlock* counters, tbLODLimit limit, const tbDrawInstanceFn& draw);

}  // namespace Tamber::Mesh
