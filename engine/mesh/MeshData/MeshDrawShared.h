#pragma once

#include <functional>
#include <vector>

#include "engine/mesh/MeshData/ElementHeights.h"
#include "engine/mesh/MeshStatistics/MeshStatistics.h"
#include "platform/math/Types.h"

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
