/*
 * Holds the portable side of a swept mesh: creating and deleting instances, rebuilding them and
 * getting them drawn. Drawing runs in two stages. An instance's render event puts it in the queue
 * and arms an entry on the mesh manager's pass; when that pass runs, RenderQueued fires the loft's
 * own render event, whose subscribers set the states and draw each group for the whole queue. The
 * groups, the queue and the single pass entry are the state these stages share.
 */
#include "engine/mesh/Loft/Loft.h"

#include "engine/core/Node/RequireDesc.h"
#include "engine/core/Root/Tamber.h"
#include "engine/material/Material/IMaterial.h"
#include "engine/mesh/Loft/LoftDescs.h"
#include "engine/mesh/LoftMeshData/ILoftMeshData.h"
#include "engine/mesh/MeshData/MeshGroupRelease.h"
#include "engine/mesh/MeshData/MeshGroupSetup.h"
#include "engine/mesh/MeshManager/MeshManager.h"

namespace Tamber::Mesh {

namespace pm = platform::math;

// Defined here rather than in the header because converting to tbIMeshData* needs the full type of
// the loft mesh data, which the header only declares.
tbIMeshData* tbLoftMeshGroup::GetMeshData() const {
    return m_Data;
}

int tbLoftMeshGroup::SetUserValue(int value) {
    m_UserValue = value;
    return 1;
}

int tbLoftMeshGroup::SetShaderConstant(float red, float green, float blue, float alpha) {
    m_Constant = {red, green, blue, alpha};
    return 1;
}

// RequireDesc runs before the delegated constructor, so the base class is never built from a null
// or foreign Desc.
tbLoft::tbLoft(const tbIParameters* desc)
    : tbLoft(RequireDesc<tbDescLoft>(desc, L"Loft constructor error")) {}

tbLoft::tbLoft(const tbDescLoft& desc) : tbMeshKind(desc, tbMeshStatistics::kLoft) {}

tbLoft::~tbLoft() {
    ReleaseGroupsAndInstances();
}

// The shutdown event goes out first, while the groups, their mesh data and the instances still
// exist for its subscribers.
int tbLoft::ReleaseGroupsAndInstances() {
    Fire(Events::kShutdown);
    ReleaseGroups(m_Groups, GetContext(), tbMeshManager::PeekInstance(), &tbMeshManager::DeleteLoftMeshData);
    m_Instances.Clear();
    return 1;
}

tbInstance* tbLoft::CreateInstance(std::wstring_view name, const pm::Vec3& position, const pm::Vec3& scale,
                                   const pm::Vec3& rotation, int count) {
    return CreatePartInstance(m_Instances, this, MakeDelegate(this, &tbLoft::QueueInstance),
                              MakeDelegate(this, &tbLoft::Pick), MeshDataOf(m_Groups), name, position, scale,
                              rotation, count);
}

int tbLoft::DeleteInstance(tbInstance* instance) {
    m_Instances.Delete(instance);
    return 1;
}

int tbLoft::SetVisibleSteps(int steps) {
    for (const auto& group : m_Groups) {
        group->GetLoftMeshData()->SetVisibleSteps(steps);
    }
    return 1;
}

// The mesh data of every group is swept before the instances are reset, because elements sit at
// the part centres and would otherwise be placed from the old sweep.
int tbLoft::Rebuild(int step) {
    for (const auto& group : m_Groups) {
        group->GetLoftMeshData()->BuildLODs(1, step);
    }
    ResetInstancesToParts(m_Instances, MeshDataOf(m_Groups));
    return 1;
}

// The group index travels as the event argument, and ChooseLOD reads it back to know which group
// to draw; one handler serves both the normal and the shadow pass.
int tbLoft::RegisterLODEvents(tbIEventManager* eventManager, int group) {
    SubscribeOnEach(*eventManager, {Events::kRender, Events::kShadowCasterPass},
                    MakeDelegate(this, &tbLoft::ChooseLOD), this, static_cast<std::uintptr_t>(group));
    return 1;
}

int tbLoft::QueueInstance(std::uintptr_t argument) {
    auto* instance = reinterpret_cast<tbInstance*>(argument);
    // A loft without groups (its path spline was missing) draws nothing.
    if (m_Groups.empty() || BeyondDrawDistance(*instance, m_DrawDistance)) {
        return 1;
    }
    // Push returns true for the instance that has to arm the flush. With three instances queued,
    // the first goes on to the entry below and the other two return here, already covered by it.
    if (!m_Instances.Queue().Push(instance)) {
        return 1;
    }
    // The first group's material picks the pass for the whole loft, so the other groups are drawn
    // in that pass too, whatever their own materials.
    const std::uint32_t pass = PassForMaterial(*m_Groups.front()->GetMaterial());
    tbMeshManager* manager = tbMeshManager::GetInstance();
    const float now = Tamber::GetInstance()->GetTime();
    // One entry, made once and armed for one run in the pass now drawn.
    if (m_PassEntry == nullptr) {
        m_PassEntry = manager->CreateEntry(pass, MakeDelegate(this, &tbLoft::RenderQueued), this, 0, 0.0f,
                                           now, kAppend, 0);
    }
    // The entry is reused between flushes, so its mask is set again to the pass just computed,
    // which may differ from the one it was created with.
    m_PassEntry->SetEventMask(pass);
    ArmPassEntry(*m_PassEntry, now);
    manager->Fire(Events::kApplyQueued);
    return 1;
}

// The queue is emptied only after the event has fired, since the group draws walk it. While either
// water-pass flag is set it is kept, so the same instances remain for a later flush.
int tbLoft::RenderQueued(std::uintptr_t) {
    WithFarPlaneWidenedTo(m_DrawDistance, [this] {
        Fire(Events::kRender);
        const Tamber* root = Tamber::GetInstance();
        if (root->GetWaterPassFlagA() == 0 && root->GetWaterPassFlagB() == 0) {
            m_Instances.Queue().Clear();
        }
    });
    return 1;
}

// The argument goes unused: culling and fog depend on the shadow flag and the draw distance, which
// are the same for every group.
int tbLoft::ApplyGroupStates(std::uintptr_t) {
    ApplyCullAndFog(Tamber::GetInstance()->GetShadowFlag() == 1, m_DrawDistance);
    return 1;
}

}  // namespace Tamber::Mesh
