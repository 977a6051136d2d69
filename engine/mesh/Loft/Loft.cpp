#include "engine/mesh/Loft/Loft.h"

#include <fmt/xchar.h>

#include <algorithm>

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Helpers/FatalError.h"
#include "engine/core/Node/RequireDesc.h"
#include "engine/core/Root/Tamber.h"
#include "engine/material/Material/IMaterial.h"
#include "engine/mesh/Loft/LoftDescs.h"
#include "engine/mesh/LoftMeshData/ILoftMeshData.h"
#include "engine/mesh/MeshData/MeshDrawShared.h"
#include "engine/mesh/MeshData/OwnedInstances.h"
#include "engine/mesh/MeshData/PartElements.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/renderstate/RenderStateManager/RenderStateManager.h"
#include "platform/math/Math.h"

namespace Tamber::Mesh {

namespace pm = platform::math;

namespace {

// Draw distances below this keep fog on.
constexpr float kFogDistance = 10000.0f;

tbMeshStatistics::tbBlock* LoftCounters() {
    return StatisticsBlock(tbMeshStatistics::kLoft);
}

}  // namespace

tbIMeshData* tbLoft::tbMeshGroup::GetMeshData() const {
    return m_Data;
}

int tbLoft::tbMeshGroup::SetUserValue(int value) {
    m_UserValue = value;
    return 1;
}

int tbLoft::tbMeshGroup::SetShaderConstant(float red, float green, float blue, float alpha) {
    m_Constant = {red, green, blue, alpha};
    return 1;
}

tbLoft::tbLoft(const tbIParameters* desc)
    : tbLoft(RequireDesc<tbDescLoft>(desc, L"Loft constructor error")) {}

tbLoft::tbLoft(const tbDescLoft& desc) : tbProcess(&desc) {
    if (tbMeshStatistics::tbBlock* counters = LoftCounters()) {
        ++counters->total;
    }
}

tbLoft::~tbLoft() {
    ReleaseGroupsAndInstances();
    if (tbMeshStatistics::tbBlock* counters = LoftCounters()) {
        --counters->total;
    }
}

int tbLoft::ReleaseGroupsAndInstances() {
    Fire(Events::kShutdown);
    if (tbMeshManager* manager = tbMeshManager::PeekInstance()) {
        for (const auto& group : m_Groups) {
            auto* process = dynamic_cast<tbIProcess*>(group->GetLoftMeshData());
            // Only what is still listed: the manager may have deleted it first.
            if (process != nullptr && process->GetContext() == GetContext() &&
                manager->GetLoftMeshDataList().Contains(process)) {
                manager->DeleteLoftMeshData(group->GetLoftMeshData(), 0);
            }
        }
    }
    m_Groups.clear();
    if (tbMeshStatistics::tbBlock* counters = LoftCounters()) {
        counters->instancesTotal -= static_cast<int>(m_Instances.size());
    }
    m_RenderQueue.clear();
    m_Instances.clear();
    return 1;
}

tbInstance* tbLoft::FindInstance(std::wstring_view name) const {
    return FindInstanceNamed(m_Instances, name);
}

tbInstance* tbLoft::CreateInstance(std::wstring_view name, const pm::Vec3& position, const pm::Vec3& scale,
                                   const pm::Vec3& rotation, int count) {
    if (tbMeshStatistics::tbBlock* counters = LoftCounters()) {
        ++counters->instancesTotal;
    }
    m_Instances.push_back(std::make_unique<tbInstance>(rotation, std::wstring(name), position, scale, 1));
    tbInstance* instance = m_Instances.back().get();
    const auto argument = reinterpret_cast<std::uintptr_t>(instance);
    instance->AddEvent(Events::kRender, MakeDelegate(this, &tbLoft::QueueInstance), this, argument, kForever,
                       0.0f, kAppend, 1);
    instance->AddEvent(Events::kPick, MakeDelegate(this, &tbLoft::Pick), this, argument, kForever, 0.0f,
                       kAppend, 1);
    instance->SetPickKind(0);
    instance->Fire(Events::kApplyQueued);

    for (std::size_t g = 0; g < m_Groups.size(); ++g) {
        AddPartElements(*instance, *instance->CreateGroup(fmt::format(L"{} Group {}", name, g)),
                        *m_Groups[g]->GetMeshData(), scale, count);
    }
    instance->ComputeBoundingBox();
    instance->ComputeCenter();
    return instance;
}

int tbLoft::DeleteInstance(tbInstance* instance) {
    const auto found = std::find_if(m_Instances.begin(), m_Instances.end(),
                                    [instance](const auto& owned) { return owned.get() == instance; });
    if (found == m_Instances.end()) {
        ShowFatalError(L"Unable to find instance to delete");
    }
    if (tbMeshStatistics::tbBlock* counters = LoftCounters()) {
        --counters->instancesTotal;
    }
    std::erase(m_RenderQueue, instance);
    m_Instances.erase(found);
    return 1;
}

int tbLoft::SetDrawDistance(float distance) {
    m_DrawDistance = distance;
    return 1;
}

int tbLoft::SetVisibleSteps(int steps) {
    for (const auto& group : m_Groups) {
        group->GetLoftMeshData()->SetVisibleSteps(steps);
    }
    return 1;
}

int tbLoft::Rebuild(int step) {
    for (const auto& group : m_Groups) {
        group->GetLoftMeshData()->BuildLODs(1, step);
    }
    for (const auto& instance : m_Instances) {
        for (std::size_t g = 0; g < m_Groups.size(); ++g) {
            if (tbGroup* group = instance->GetGroup(static_cast<int>(g))) {
                ResetPartElements(*instance, *group, *m_Groups[g]->GetMeshData());
            }
        }
        instance->ComputeBoundingBox();
        instance->ComputeCenter();
    }
    return 1;
}

int tbLoft::RegisterLODEvents(tbIEventManager* eventManager, int group) {
    const auto argument = static_cast<std::uintptr_t>(group);
    for (std::uint32_t mask : {Events::kRender, Events::kShadowCasterPass}) {
        eventManager->AddEvent(mask, MakeDelegate(this, &tbLoft::ChooseLOD), this, argument, kForever, 0.0f,
                               kAppend, 1);
    }
    return 1;
}

int tbLoft::QueueInstance(std::uintptr_t argument) {
    auto* instance = reinterpret_cast<tbInstance*>(argument);
    // A loft without groups (its path spline was missing) draws nothing.
    if (m_Groups.empty()) {
        return 1;
    }
    if (m_DrawDistance != 0.0f) {
        const tbICamera* camera = Camera::tbCameraManager::GetInstance()->GetActiveCamera();
        const tbGroup* group = instance->GetGroup(0);
        const tbElement* element = group != nullptr ? group->GetElement(0) : nullptr;
        if (camera != nullptr && element != nullptr &&
            m_DrawDistance < pm::Length(element->GetWorldPosition() - camera->GetPosition())) {
            return 1;
        }
    }
    m_RenderQueue.push_back(instance);
    if (m_Scheduled != 0) {
        return 1;
    }
    m_Scheduled = 1;
    const Material::tbIMaterial* material = m_Groups.front()->GetMaterial();
    std::uint32_t pass = Events::kRender;
    if (material->GetDestBlend() == 2) {
        pass = Events::kSecondRenderPass;
    } else if (material->GetZEnable() == 0) {
        pass = Events::kAfterRender;
    }
    tbMeshManager* manager = tbMeshManager::GetInstance();
    const float now = Tamber::GetInstance()->GetTime();
    // One entry, made once and armed for one run in the pass now drawn.
    if (m_PassEntry == nullptr) {
        m_PassEntry = manager->CreateEntry(pass, MakeDelegate(this, &tbLoft::RenderQueued), this, 0, 0.0f,
                                           now, kAppend, 0);
    }
    m_PassEntry->SetEventMask(pass);
    m_PassEntry->SetStartTime(now);
    manager->ActivateEntry(m_PassEntry);
    manager->Fire(Events::kApplyQueued);
    return 1;
}

int tbLoft::RenderQueued(std::uintptr_t) {
    WithFarPlaneWidenedTo(m_DrawDistance, [this] {
        Fire(Events::kRender);
        const Tamber* root = Tamber::GetInstance();
        if (root->GetWaterPassFlagA() == 0 && root->GetWaterPassFlagB() == 0) {
            m_RenderQueue.clear();
            m_Scheduled = 0;
        }
    });
    return 1;
}

int tbLoft::ApplyGroupStates(std::uintptr_t) {
    RenderState::tbRenderStateManager* states = RenderState::tbRenderStateManager::GetInstance();
    states->SetCullMode(Tamber::GetInstance()->GetShadowFlag() == 1 ? 2 : 3);
    states->SetFogEnable(m_DrawDistance < kFogDistance ? 1 : 0);
    return 1;
}

}  // namespace Tamber::Mesh
