#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/EventManager/Delegate.h"
#include "engine/mesh/MeshData/MeshDrawShared.h"
#include "engine/mesh/MeshStatistics/MeshStatistics.h"
#include "platform/math/Types.h"

namespace Tamber {
class tbIEventEntry;
class tbIMeshData;
class tbInstance;
class tbIProcess;
namespace Material {
class tbIMaterial;
}
}  // namespace Tamber

namespace Tamber::Mesh {

// The instances a mesh collected for one pass, and whether the pass was armed
// for them. Holds no ownership.
class tbInstanceQueue {
public:
    // Appends `instance`; true when it is the first since the last Clear, the
    // moment the caller arms its passes.
    bool Push(tbInstance* instance);
    // Takes `instance` out wherever it stands.
    void Remove(const tbInstance* instance);
    // Empties the queue and disarms it: the pass has drawn it.
    void Clear();
    // Empties the queue but leaves it armed.
    void DropInstances() { m_Instances.clear(); }

    const std::vector<tbInstance*>& Instances() const { return m_Instances; }
    // 1 from the first Push until Clear, else 0.
    int Armed() const { return m_Armed; }

private:
    std::vector<tbInstance*> m_Instances;
    int m_Armed = 0;
};

// The instances of one mesh (owned), its draw queue and the counts the mesh
// manager's statistics keep of both for the mesh's kind. Every count is
// skipped while the manager keeps no statistics.
class tbMeshInstances {
public:
    // Counts one mesh of `kind`.
    explicit tbMeshInstances(tbMeshStatistics::Kind kind);
    // Uncounts the mesh; instances still held go uncounted (Clear first).
    ~tbMeshInstances();
    tbMeshInstances(const tbMeshInstances&) = delete;
    tbMeshInstances& operator=(const tbMeshInstances&) = delete;

    int Count() const { return static_cast<int>(m_Instances.size()); }
    // The first instance named `name`, or null.
    tbInstance* Find(std::wstring_view name) const;
    // The instance at `index`, which must be below Count.
    tbInstance* At(int index) const { return m_Instances[static_cast<std::size_t>(index)].get(); }
    const std::vector<std::unique_ptr<tbInstance>>& All() const { return m_Instances; }

    // Takes `instance` over and counts it; returns it.
    tbInstance* Add(std::unique_ptr<tbInstance> instance);
    // An instance not held here is the fatal "Unable to find instance to
    // delete". Uncounts it, takes it out of the draw queue and of `queues`
    // (a queued instance must not be drawn after it is gone), then deletes it.
    void Delete(tbInstance* instance, std::initializer_list<tbInstanceQueue*> queues = {});
    // Uncounts and deletes every instance and empties the draw queue, which
    // stays armed.
    void Clear();

    tbInstanceQueue& Queue() { return m_Queue; }
    const tbInstanceQueue& Queue() const { return m_Queue; }
    // The kind's statistics block, or null while there are no statistics.
    tbMeshStatistics::tbBlock* Counters() const;

private:
    tbMeshStatistics::Kind m_Kind;
    std::vector<std::unique_ptr<tbInstance>> m_Instances;
    tbInstanceQueue m_Queue;
};

// The mesh data of each of `groups`, in order (not owned).
template <class Group>
std::vector<const tbIMeshData*> MeshDataOf(const std::vector<std::unique_ptr<Group>>& groups) {
    std::vector<const tbIMeshData*> data;
    data.reserve(groups.size());
    for (const auto& group : groups) {
        data.push_back(group->GetMeshData());
    }
    return data;
}

// The instance of the kinds built from part-based groups (loft, primitive):
// enabled, pick kind 0, owned and counted by `instances`; its render event
// Events::kRender runs `queue` and its pick Events::kPick `pick`, both
// for `owner`; then one group "<name> Group <g>" per entry of `groups` filled
// by AddPartElements with `scale` and `count`, and its box and centre
// computed.
tbInstance* CreatePartInstance(tbMeshInstances& instances, tbIProcess* owner, tbDelegate queue,
                               tbDelegate pick, const std::vector<const tbIMeshData*>& groups,
                               std::wstring_view name, const platform::math::Vec3& position,
                               const platform::math::Vec3& scale, const platform::math::Vec3& rotation,
                               int count);

// After the mesh data of `groups` was rebuilt: ResetPartElements on group g
// of every instance that has one, then each instance's box and centre again.
void ResetInstancesToParts(const tbMeshInstances& instances, const std::vector<const tbIMeshData*>& groups);

// The draw of group `argument` of `groups` for the kinds with one mesh data
// per group (loft, primitive): nothing for an index outside the groups or
// mesh data that is not drawable, else DrawQueueByDistance over the draw
// queue of `instances` with their counters and `limit`, passing `draw` each
// instance drawn, the group index, the mesh data and the level.
template <class Group, class DrawFn>
void DrawGroupQueue(const std::vector<std::unique_ptr<Group>>& groups, std::uintptr_t argument,
                    const tbMeshInstances& instances, tbLODLimit limit, DrawFn draw) {
    const auto groupIndex = static_cast<int>(argument);
    if (groupIndex < 0 || groupIndex >= static_cast<int>(groups.size())) {
        return;
    }
    auto& data = *groups[static_cast<std::size_t>(groupIndex)]->GetLevels().front();
    if (data.IsDrawable() == 0) {
        return;
    }
    DrawQueueByDistance(data, instances.Queue().Instances(), instances.Counters(), limit,
                        [&](tbInstance& instance, int level) { draw(instance, groupIndex, data, level); });
}

// Subscribes `handler` of `owner` on event `mask` of `instance`, with the
// instance as the argument, for ever, after what is there.
void SubscribeInstanceEvent(tbInstance& instance, std::uint32_t mask, tbDelegate handler, tbIProcess* owner);

// Whether `distance` (0: no limit) leaves `instance` out: the world position
// of the instance's first element lies farther than it from the active
// camera. Without a camera or a first element nothing is left out.
bool BeyondDrawDistance(const tbInstance& instance, float distance);

// The pass a mesh whose first group has `material` draws in: the second
// render pass for an additive destination blend (2), else the render pass
// with the depth test on and the after-render pass with it off.
std::uint32_t PassForMaterial(const Material::tbIMaterial& material);

// Activates `entry` on the mesh manager for a run starting at `now`.
void ArmPassEntry(tbIEventEntry& entry, float now);

// Clockwise culling (2) when `clockwise`, else counter-clockwise (3); fog on
// below a draw distance of 10000.
void ApplyCullAndFog(bool clockwise, float drawDistance);

}  // namespace Tamber::Mesh
