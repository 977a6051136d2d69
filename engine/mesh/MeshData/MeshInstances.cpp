/*
 * Keeps the instances of a mesh, queues those to be drawn and decides how and in which pass they
 * are drawn. tbMeshInstances owns the instances, while a tbInstanceQueue only points at them, so
 * an instance has to leave the queues before it is deleted. The first Push after a Clear tells the
 * caller to arm its passes, and clearing the queue makes it ready for the next round. The free
 * functions build instances from mesh data, refresh them after a rebuild and set up pass, culling
 * and fog.
 */
#include "engine/mesh/MeshData/MeshInstances.h"

#include <fmt/xchar.h>

#include <algorithm>
#include <string>

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/ICameraManager.h"
#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/Helpers/FatalError.h"
#include "engine/material/Material/IMaterial.h"
#include "engine/mesh/MeshData/MeshDrawShared.h"
#include "engine/mesh/MeshData/OwnedInstances.h"
#include "engine/mesh/MeshData/PartElements.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/renderstate/RenderStateManager/IRenderStateManager.h"
#include "platform/math/Math.h"

namespace Tamber::Mesh {

namespace {

// Draw distances below this keep fog on.
constexpr float kFogDistance = 10000.0f;
// The destination blend (One) of an additive material.
constexpr int kAdditiveDestBlend = 2;

}  // namespace

// After a Clear, pushing A and then B returns true and then false, so the passes are armed once
// for both. Duplicates are not filtered: an instance pushed twice stands in the queue twice.
bool tbInstanceQueue::Push(tbInstance* instance) {
    m_Instances.push_back(instance);
    if (m_Armed == 1) {
        return false;
    }
    m_Armed = 1;
    return true;
}

// Takes out every occurrence. The queue stays armed even when this empties it.
void tbInstanceQueue::Remove(const tbInstance* instance) {
    std::erase(m_Instances, instance);
}

void tbInstanceQueue::Clear() {
    m_Instances.clear();
    m_Armed = 0;
}

tbMeshInstances::tbMeshInstances(tbMeshStatistics::Kind kind) : m_Kind(kind) {
    if (tbMeshStatistics::tbBlock* counters = Counters()) {
        ++counters->total;
    }
}

tbMeshInstances::~tbMeshInstances() {
    if (tbMeshStatistics::tbBlock* counters = Counters()) {
        --counters->total;
    }
}

tbInstance* tbMeshInstances::Find(std::wstring_view name) const {
    return FindInstanceNamed(m_Instances, name);
}

tbInstance* tbMeshInstances::Add(std::unique_ptr<tbInstance> instance) {
    if (tbMeshStatistics::tbBlock* counters = Counters()) {
        ++counters->instancesTotal;
    }
    m_Instances.push_back(std::move(instance));
    // The pointer stays good when the vector grows, because only the unique_ptr moves and not the
    // instance.
    return m_Instances.back().get();
}

void tbMeshInstances::Delete(tbInstance* instance, std::initializer_list<tbInstanceQueue*> queues) {
    const auto found = std::find_if(m_Instances.begin(), m_Instances.end(),
                                    [instance](const auto& owned) { return owned.get() == instance; });
    if (found == m_Instances.end()) {
        // Control must not come back from here, since `found` is erased below.
        ShowFatalError(L"Unable to find instance to delete");
    }
    if (tbMeshStatistics::tbBlock* counters = Counters()) {
        --counters->instancesTotal;
    }
    // The queues hold plain pointers, so they are purged while the instance still exists. `found`
    // stays valid, as the queues are separate vectors.
    for (tbInstanceQueue* queue : queues) {
        queue->Remove(instance);
    }
    m_Queue.Remove(instance);
    m_Instances.erase(found);
}

void tbMeshInstances::Clear() {
    if (tbMeshStatistics::tbBlock* counters = Counters()) {
        // Must run before the instances are erased, while Count still gives their number.
        counters->instancesTotal -= Count();
    }
    // Since the queue stays armed, a Push before its next Clear returns false and the caller does
    // not arm a second time. Other queues holding these instances are the caller's to empty.
    m_Queue.DropInstances();
    m_Instances.clear();
}

tbMeshStatistics::tbBlock* tbMeshInstances::Counters() const {
    return StatisticsBlock(m_Kind);
}

tbInstance* CreatePartInstance(tbMeshInstances& instances, tbIProcess* owner, tbDelegate queue,
                               tbDelegate pick, const std::vector<const tbIMeshData*>& groups,
                               std::wstring_view name, const platform::math::Vec3& position,
                               const platform::math::Vec3& scale, const platform::math::Vec3& rotation,
                               int count) {
    tbInstance* instance =
        instances.Add(std::make_unique<tbInstance>(rotation, std::wstring(name), position, scale, 1));
    SubscribeInstanceEvent(*instance, Events::kRender, queue, owner);
    SubscribeInstanceEvent(*instance, Events::kPick, pick, owner);
    instance->SetPickKind(0);
    // Puts the two subscriptions above into effect.
    instance->Fire(Events::kApplyQueued);

    // Group g is built from entry g, the pairing ResetInstancesToParts relies on later. Each entry
    // must be non-null, as it is dereferenced.
    for (std::size_t g = 0; g < groups.size(); ++g) {
        AddPartElements(*instance, *instance->CreateGroup(fmt::format(L"{} Group {}", name, g)), *groups[g],
                        scale, count);
    }
    // The box and centre come last, once all groups have their elements.
    instance->ComputeBoundingBox();
    instance->ComputeCenter();
    return instance;
}

void ResetInstancesToParts(const tbMeshInstances& instances, const std::vector<const tbIMeshData*>& groups) {
    for (const auto& instance : instances.All()) {
        for (std::size_t g = 0; g < groups.size(); ++g) {
            // An instance may have fewer groups than the mesh; the missing ones are passed over.
            if (tbGroup* group = instance->GetGroup(static_cast<int>(g))) {
                ResetPartElements(*instance, *group, *groups[g]);
            }
        }
        instance->ComputeBoundingBox();
        instance->ComputeCenter();
    }
}

void SubscribeInstanceEvent(tbInstance& instance, std::uint32_t mask, tbDelegate handler, tbIProcess* owner) {
    // The handler receives the instance's address as an integer, so the instance must stay at that
    // address while subscribed.
    instance.Subscribe(mask, handler, owner, reinterpret_cast<std::uintptr_t>(&instance));
}

bool BeyondDrawDistance(const tbInstance& instance, float distance) {
    if (distance == 0.0f) {
        return false;
    }
    const tbICamera* camera = tbICameraManager::GetInstance()->GetActiveCamera();
    const tbGroup* group = instance.GetGroup(0);
    // The first element stands for the whole instance, however far its other elements reach.
    const tbElement* element = group != nullptr ? group->GetElement(0) : nullptr;
    // An instance at exactly `distance` is still drawn.
    return camera != nullptr && element != nullptr &&
           platform::math::Length(element->GetWorldPosition() - camera->GetPosition()) > distance;
}

std::uint32_t PassForMaterial(const Material::tbIMaterial& material) {
    // Tested first, so an additive material goes to the second pass whatever its depth setting.
    if (material.GetDestBlend() == kAdditiveDestBlend) {
        return Events::kSecondRenderPass;
    }
    return material.GetZEnable() != 0 ? Events::kRender : Events::kAfterRender;
}

void ArmPassEntry(tbIEventEntry& entry, float now) {
    // The start time is set before the entry is activated, so the run begins at `now` and not at
    // an earlier start.
    entry.SetStartTime(now);
    tbMeshManager::GetInstance()->ActivateEntry(&entry);
}

void ApplyCullAndFog(bool clockwise, float drawDistance) {
    RenderState::tbIRenderStateManager* states = RenderState::tbIRenderStateManager::GetInstance();
    states->SetCullMode(clockwise ? 2 : 3);
    // The limit itself is outside: 9999 keeps fog on, 10000 turns it off.
    states->SetFogEnable(drawDistance < kFogDistance ? 1 : 0);
}

}  // namespace Tamber::Mesh
