#include "engine/mesh/StaticMesh/StaticMesh.h"

#include <algorithm>

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Helpers/FatalError.h"
#include "engine/core/Node/RequireDesc.h"
#include "engine/core/Root/Tamber.h"
#include "engine/material/Material/IMaterial.h"
#include "engine/material/MaterialManager/MaterialManager.h"
#include "engine/mesh/Mesh/ProjectModel.h"
#include "engine/mesh/MeshData/MeshDrawShared.h"
#include "engine/mesh/MeshData/OwnedInstances.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/mesh/StaticMesh/StaticMeshDesc.h"
#include "engine/mesh/StaticMeshData/IStaticMeshData.h"
#include "engine/renderstate/RenderStateManager/RenderStateManager.h"
#include "platform/math/Math.h"

namespace Tamber::Mesh {

namespace {

constexpr float kMainPassOffValue = 1000.0f;
// Draw distances below this keep fog on.
constexpr float kFogDistance = 10000.0f;

tbICamera* ActiveCamera() {
    return Camera::tbCameraManager::GetInstance()->GetActiveCamera();
}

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

tbStaticMesh::tbMeshGroup::tbMeshGroup(Material::tbIMaterial* material, const tbProjectModel* model)
    : m_Material(material), m_Model(model) {
    if (model != nullptr) {
        m_ValueA = model->groupValueA;
        m_ValueB = model->groupValueB;
        m_ValueC = model->groupValueC;
        if (!model->parts.empty() && model->parts.front().value == kMainPassOffValue) {
            m_Flag = 0;
        }
    }
}

tbIMeshData* tbStaticMesh::tbMeshGroup::GetMeshData() const {
    return m_Levels.empty() ? nullptr : m_Levels.front();
}

tbIMeshData* tbStaticMesh::tbMeshGroup::GetLODMeshData(int index) const {
    if (index < 0 || index >= static_cast<int>(m_Levels.size())) {
        return nullptr;
    }
    return m_Levels[index];
}

int tbStaticMesh::tbMeshGroup::SetGroupValueA(int value) {
    m_ValueA = value;
    return 1;
}

int tbStaticMesh::tbMeshGroup::SetGroupValueB(int value) {
    m_ValueB = value;
    return 1;
}

int tbStaticMesh::tbMeshGroup::SetGroupValueC(int value) {
    m_ValueC = value;
    return 1;
}

tbStaticMesh::tbStaticMesh(const tbIParameters* desc)
    : tbStaticMesh(RequireDesc<tbDescStaticMesh>(desc, L"StaticMesh constructor error")) {}

tbStaticMesh::tbStaticMesh(const tbDescStaticMesh& desc) : tbProcess(&desc) {
    if (tbMeshStatistics* statistics = tbMeshManager::Statistics()) {
        ++statistics->Block(tbMeshStatistics::kStatic).total;
    }
}

tbStaticMesh::~tbStaticMesh() {
    ReleaseGroupsAndInstances();
    if (tbMeshStatistics* statistics = tbMeshManager::Statistics()) {
        --statistics->Block(tbMeshStatistics::kStatic).total;
    }
}

void tbStaticMesh::ReleaseGroupsAndInstances() {
    Fire(Events::kShutdown);
    if (tbMeshManager* manager = tbMeshManager::PeekInstance()) {
        for (const auto& group : m_Groups) {
            const auto& levels = group->GetLevels();
            const auto* first = levels.empty() ? nullptr : dynamic_cast<const tbIProcess*>(levels.front());
            if (first == nullptr || first->GetContext() != GetContext()) {
                continue;
            }
            for (tbIStaticMeshData* level : levels) {
                // Only what is still listed: another owner may have gone first.
                if (manager->GetStaticMeshDataList().Contains(dynamic_cast<tbIProcess*>(level))) {
                    manager->DeleteStaticMeshData(level, 0);
                }
            }
        }
    }
    m_Groups.clear();
    if (tbMeshStatistics* statistics = tbMeshManager::Statistics()) {
        statistics->Block(tbMeshStatistics::kStatic).instancesTotal -= static_cast<int>(m_Instances.size());
    }
    m_DrawQueue.clear();
    m_Instances.clear();
}

tbInstance* tbStaticMesh::FindInstance(std::wstring_view name) const {
    return FindInstanceNamed(m_Instances, name);
}

int tbStaticMesh::SetDrawDistance(float distance) {
    m_DrawDistance = distance;
    return 1;
}

int tbStaticMesh::RegisterRenderEvents(tbIEventManager* eventManager, std::uintptr_t argument) {
    for (std::uint32_t mask : {Events::kRender, Events::kShadowCasterPass, Events::kWaterReflectionPass,
                               Events::kWaterRefractionPass}) {
        eventManager->AddEvent(mask, MakeDelegate(this, &tbStaticMesh::DrawGroup), this, argument, kForever,
                               0.0f, kAppend, 1);
    }
    return 1;
}

int tbStaticMesh::SetMaterial(std::wstring_view name) {
    // Look the material up first: an unknown name changes nothing.
    Material::tbIMaterial* material = Material::tbMaterialManager::GetInstance()->FindMaterial(name);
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
    tbEventManager scratch;
    process->RegisterEvents(&scratch);
    scratch.Fire(Events::kApplyQueued);
    int position = 2;
    for (const tbEventEntry* entry : scratch.GetActiveEntries()) {
        AddEvent(entry->GetEventMask(), entry->GetDelegate(), entry->GetTarget(), entry->GetArgument(),
                 entry->GetLifetime(), entry->GetStartTime(), position++, entry->IsAutoDelete() ? 1 : 0);
    }
    scratch.Clear();
    Fire(Events::kApplyQueued);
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
    if (m_DrawDistance != 0.0f) {
        const tbICamera* camera = ActiveCamera();
        const tbGroup* group = instance->GetGroup(0);
        const tbElement* element = group != nullptr ? group->GetElement(0) : nullptr;
        if (camera != nullptr && element != nullptr &&
            platform::math::Length(element->GetWorldPosition() - camera->GetPosition()) > m_DrawDistance) {
            return 1;
        }
    }
    m_DrawQueue.push_back(instance);
    if (m_Armed == 0) {
        m_Armed = 1;
        const Material::tbIMaterial* material = first.GetMaterial();
        std::uint32_t mask = Events::kAfterRender;
        if (material->GetDestBlend() == 2) {
            mask = Events::kSecondRenderPass;
        } else if (material->GetZEnable() != 0) {
            mask = Events::kRender;
        }
        tbMeshManager* manager = tbMeshManager::GetInstance();
        const float now = Tamber::GetInstance()->GetTime();
        auto arm = [&](DrawEntry entry) {
            m_DrawEntries[entry]->SetStartTime(now);
            manager->ActivateEntry(m_DrawEntries[entry]);
        };
        m_DrawEntries[kMainEntry]->SetEventMask(mask);
        if (first.GetGroupFlag() == 1) {
            arm(kMainEntry);
        }
        if (first.GetGroupValueB() == 1) {
            arm(kReflectionEntry);
        }
        if (first.GetGroupValueC() == 1) {
            arm(kRefractionEntry);
        }
        manager->Fire(Events::kApplyQueued);
    }
    return 1;
}

int tbStaticMesh::OnPassRender(std::uintptr_t) {
    WithFarPlaneWidenedTo(m_DrawDistance, [this] { Fire(Events::kRender); });
    Tamber* root = Tamber::GetInstance();
    const bool waterPass = root->GetWaterPassFlagA() == 1 || root->GetWaterPassFlagB() == 1;
    if (!(waterPass && !m_Groups.empty() && m_Groups.front()->GetGroupFlag() != 0)) {
        m_DrawQueue.clear();
        m_Armed = 0;
    }
    return 1;
}

int tbStaticMesh::OnShadowPassRender(std::uintptr_t) {
    WithFarPlaneWidenedTo(m_DrawDistance, [this] { Fire(Events::kShadowCasterPass); });
    return 1;
}

int tbStaticMesh::SetGroupRenderStates(std::uintptr_t) {
    RenderState::tbRenderStateManager* states = RenderState::tbRenderStateManager::GetInstance();
    const Tamber* root = Tamber::GetInstance();
    const bool clockwise = root->GetShadowFlag() == 1 || root->GetWaterPassFlagA() == 1;
    states->SetCullMode(clockwise ? 2 : 3);
    states->SetFogEnable(m_DrawDistance < kFogDistance ? 1 : 0);
    return 1;
}

}  // namespace Tamber::Mesh
