#include "engine/mesh/StaticMesh/StaticMesh.h"

#include "engine/core/Node/RequireDesc.h"
#include "engine/core/Root/Tamber.h"
#include "engine/material/Material/IMaterial.h"
#include "engine/material/MaterialManager/IMaterialManager.h"
#include "engine/mesh/Mesh/ProjectModel.h"
#include "engine/mesh/MeshData/MeshDrawShared.h"
#include "engine/mesh/MeshData/MeshGroupRelease.h"
#include "engine/mesh/MeshData/MeshGroupSetup.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/mesh/StaticMesh/StaticMeshDesc.h"
#include "engine/mesh/StaticMeshData/IStaticMeshData.h"

namespace Tamber::Mesh {

namespace {

constexpr float kMainPassOffValue = 1000.0f;

// How many entries `process` subscribes on an event manager.
std::size_t SubscriptionCount(tbIProcess& process) {
    tbEventManager scratch;
    process.RegisterEvents(&scratch);
    scratch.Fire(Events::kApplyQueued);
    const std::size_t count = scratch.GetActiveEntries().size();
    scratch.Clear();
    return count;
}

}  // namespace

tbStaticMeshGroup::tbStaticMeshGroup(Material::tbIMaterial* material, const tbProjectModel* model)
    : tbLevelMeshGroup(material, model) {
    if (model != nullptr && !model->parts.empty() && model->parts.front().value == kMainPassOffValue) {
        m_Flag = 0;
    }
}

tbStaticMesh::tbStaticMesh(const tbIParameters* desc)
    : tbStaticMesh(RequireDesc<tbDescStaticMesh>(desc, L"StaticMesh constructor error")) {}

tbStaticMesh::tbStaticMesh(const tbDescStaticMesh& desc) : tbMeshKind(desc, tbMeshStatistics::kStatic) {}

tbStaticMesh::~tbStaticMesh() {
    ReleaseGroupsAndInstances();
}

void tbStaticMesh::ReleaseGroupsAndInstances() {
    Fire(Events::kShutdown);
    ReleaseGroups(m_Groups, GetContext(), tbMeshManager::PeekInstance(),
                  &tbMeshManager::DeleteStaticMeshData);
    m_Instances.Clear();
}

int tbStaticMesh::RegisterRenderEvents(tbIEventManager* eventManager, std::uintptr_t argument) {
    SubscribeOnEach(*eventManager,
                    {Events::kRender, Events::kShadowCasterPass, Events::kWaterReflectionPass,
                     Events::kWaterRefractionPass},
                    MakeDelegate(this, &tbStaticMesh::DrawGroup), this, argument);
    return 1;
}

int tbStaticMesh::SetMaterial(std::wstring_view name) {
    // Look the material up first: an unknown name changes nothing.
    Material::tbIMaterial* material = Material::tbIMaterialManager::GetInstance()->FindMaterial(name);
    auto* process = dynamic_cast<tbIProcess*>(material);
    if (process == nullptr || m_Groups.empty()) {
        return 0;
    }
    // The first group's material subscribed before any later group's: its
    // entries are the first ones of the mesh that target it.
    auto* previous = dynamic_cast<tbIProcess*>(m_Groups.front()->GetMaterial());
    std::size_t stale = previous != nullptr ? SubscriptionCount(*previous) : 0;
    for (tbEventEntry* entry : GetActiveEntries()) {
        if (stale > 0 && entry->GetTarget() == previous) {
            RemoveEvent(entry, 1);
            --stale;
        }
    }
    // The new material's own subscriptions, made on a scratch manager, go
    // where the building step put the first material's: right after the two
    // shadow shaders, before the render states and the draw.
    InsertMaterialEvents(*this, *process, 2);
    m_Groups.front()->SetMaterial(material);
    return 1;
}

int tbStaticMesh::QueueInstance(std::uintptr_t argument) {
    auto* instance = reinterpret_cast<tbInstance*>(argument);
    // A mesh whose material was missing has no group and never draws; one
    // drawn in no pass at all would only grow its queue.
    if (m_Groups.empty()) {
        return 1;
    }
    const tbMeshGroup& first = *m_Groups.front();
    if (first.GetGroupFlag() != 1 && first.GetGroupValueB() != 1 && first.GetGroupValueC() != 1) {
        return 1;
    }
    if (BeyondDrawDistance(*instance, m_DrawDistance) || !m_Instances.Queue().Push(instance)) {
        return 1;
    }
    const float now = Tamber::GetInstance()->GetTime();
    auto arm = [&](DrawEntry entry) { ArmPassEntry(*m_DrawEntries[entry], now); };
    m_DrawEntries[kMainEntry]->SetEventMask(PassForMaterial(*first.GetMaterial()));
    if (first.GetGroupFlag() == 1) {
        arm(kMainEntry);
    }
    if (first.GetGroupValueB() == 1) {
        arm(kReflectionEntry);
    }
    if (first.GetGroupValueC() == 1) {
        arm(kRefractionEntry);
    }
    tbMeshManager::GetInstance()->Fire(Events::kApplyQueued);
    return 1;
}

int tbStaticMesh::OnPassRender(std::uintptr_t) {
    WithFarPlaneWidenedTo(m_DrawDistance, [this] { Fire(Events::kRender); });
    Tamber* root = Tamber::GetInstance();
    const bool waterPass = root->GetWaterPassFlagA() == 1 || root->GetWaterPassFlagB() == 1;
    if (!(waterPass && !m_Groups.empty() && m_Groups.front()->GetGroupFlag() != 0)) {
        m_Instances.Queue().Clear();
    }
    return 1;
}

int tbStaticMesh::OnShadowPassRender(std::uintptr_t) {
    WithFarPlaneWidenedTo(m_DrawDistance, [this] { Fire(Events::kShadowCasterPass); });
    return 1;
}

int tbStaticMesh::SetGroupRenderStates(std::uintptr_t) {
    const Tamber* root = Tamber::GetInstance();
    ApplyCullAndFog(root->GetShadowFlag() == 1 || root->GetWaterPassFlagA() == 1, m_DrawDistance);
    return 1;
}

}  // namespace Tamber::Mesh
