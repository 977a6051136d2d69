/*
 * Runs a primitive's life from description to drawing: it creates and places instances, queues the
 * visible ones and draws the queue in the passes. QueueInstance puts an instance in the queue and
 * arms the pass entries; the render passes then fire the event that DrawGroup is subscribed to,
 * and the main pass empties the queue. The groups supply the mesh data and materials, so they have
 * to exist before instances are created or queued.
 */
#include "engine/mesh/Primitive/Primitive.h"

#include "engine/core/Node/RequireDesc.h"
#include "engine/core/Root/Tamber.h"
#include "engine/material/Material/IMaterial.h"
#include "engine/mesh/MeshData/MeshGroupRelease.h"
#include "engine/mesh/MeshData/MeshGroupSetup.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/mesh/Primitive/PrimitiveDesc.h"
#include "engine/mesh/PrimitiveMeshData/IPrimitiveMeshData.h"

namespace Tamber::Mesh {

namespace pm = platform::math;

tbIMeshData* tbPrimitiveMeshGroup::GetMeshData() const {
    return m_Data;
}

int tbPrimitiveMeshGroup::SetGroupFlagA(int flag) {
    m_FlagA = flag;
    return 1;
}

int tbPrimitiveMeshGroup::SetGroupFlagB(int flag) {
    m_FlagB = flag;
    return 1;
}

int tbPrimitiveMeshGroup::SetGroupFlagC(int flag) {
    m_FlagC = flag;
    return 1;
}

tbPrimitive::tbPrimitive(const tbIParameters* desc)
    : tbPrimitive(RequireDesc<tbDescPrimitive>(desc, L"Primitive constructor error")) {}

// Only stores the placement and the ground events. Groups and pass entries are not filled here,
// which is why QueueInstance checks for both.
tbPrimitive::tbPrimitive(const tbDescPrimitive& desc)
    : tbMeshKind(desc, tbMeshStatistics::kPrimitive),
      m_Position(desc.position),
      m_Rotation(desc.rotation),
      m_GroundEvents(desc.groundEvents) {}

tbPrimitive::~tbPrimitive() {
    ReleaseGroupsAndInstances();
}

int tbPrimitive::ReleaseGroupsAndInstances() {
    // Fired first, while the groups and instances still exist for the listeners.
    Fire(Events::kShutdown);
    ReleaseGroups(m_Groups, GetContext(), tbMeshManager::PeekInstance(),
                  &tbMeshManager::DeletePrimitiveMeshData);
    m_Instances.Clear();
    return 1;
}

tbInstance* tbPrimitive::CreateInstance(std::wstring_view name, const pm::Vec3& position,
                                        const pm::Vec3& scale, const pm::Vec3& rotation, int count) {
    // Both delegates are bound to this primitive, so an instance must not outlive it;
    // ReleaseGroupsAndInstances clears them for that reason.
    return CreatePartInstance(m_Instances, this, MakeDelegate(this, &tbPrimitive::QueueInstance),
                              MakeDelegate(this, &tbPrimitive::Pick), MeshDataOf(m_Groups), name, position,
                              scale, rotation, count);
}

int tbPrimitive::DeleteInstance(tbInstance* instance) {
    m_Instances.Delete(instance);
    return 1;
}

int tbPrimitive::Rebuild() {
    for (const auto& group : m_Groups) {
        group->GetPrimitiveMeshData()->BuildCylinders(1);
    }
    // Has to follow the loop above, because the elements are placed from the newly built parts.
    ResetInstancesToParts(m_Instances, MeshDataOf(m_Groups));
    return 1;
}

int tbPrimitive::RegisterRenderEvents(tbIEventManager* eventManager, int group) {
    // One handler serves both events, and the group number travels along as its argument.
    SubscribeOnEach(*eventManager, {Events::kRender, Events::kShadowCasterPass},
                    MakeDelegate(this, &tbPrimitive::DrawGroup), this, static_cast<std::uintptr_t>(group));
    return 1;
}

int tbPrimitive::QueueInstance(std::uintptr_t argument) {
    auto* instance = reinterpret_cast<tbInstance*>(argument);
    // A primitive whose construction stopped at a missing material has no
    // passes to draw it in.
    if (m_Entries.mainPass == nullptr || m_Groups.empty()) {
        return 1;
    }
    // The distance test comes first, so an instance that is too far away is never pushed.
    if (BeyondDrawDistance(*instance, m_DrawDistance) || !m_Instances.Queue().Push(instance)) {
        return 1;
    }
    // The first group decides for the whole primitive: its material picks the main pass, and its
    // flags B and C arm the water passes.
    const tbMeshGroup& first = *m_Groups.front();
    const float now = Tamber::GetInstance()->GetTime();
    m_Entries.mainPass->SetEventMask(PassForMaterial(*first.GetMaterial()));
    ArmPassEntry(*m_Entries.mainPass, now);
    if (first.GetGroupFlagB() == 1) {
        ArmPassEntry(*m_Entries.reflection, now);
    }
    if (first.GetGroupFlagC() == 1) {
        ArmPassEntry(*m_Entries.refraction, now);
    }
    tbMeshManager::GetInstance()->Fire(Events::kApplyQueued);
    return 1;
}

int tbPrimitive::RenderPass(std::uintptr_t) {
    return RenderQueued(Events::kRender, true);
}

int tbPrimitive::RenderShadowPass(std::uintptr_t) {
    return RenderQueued(Events::kShadowCasterPass, false);
}

int tbPrimitive::RenderQueued(std::uint32_t mask, bool emptyQueue) {
    WithFarPlaneWidenedTo(m_DrawDistance, [&] {
        Fire(mask);
        const Tamber* root = Tamber::GetInstance();
        // Clearing comes after Fire, so the queue is still filled while the subscribers run. While
        // either water flag is 1 the queue is kept, and the shadow pass keeps it too by passing
        // false.
        if (emptyQueue && root->GetWaterPassFlagA() != 1 && root->GetWaterPassFlagB() != 1) {
            m_Instances.Queue().Clear();
        }
    });
    return 1;
}

int tbPrimitive::ApplyGroupStates(std::uintptr_t) {
    const Tamber* root = Tamber::GetInstance();
    ApplyCullAndFog(root->GetShadowFlag() == 1 || root->GetWaterPassFlagA() == 1, m_DrawDistance);
    return 1;
}

}  // namespace Tamber::Mesh
