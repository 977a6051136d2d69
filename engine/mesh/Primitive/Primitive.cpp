#include "engine/mesh/Primitive/Primitive.h"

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
#include "engine/mesh/MeshData/MeshDrawShared.h"
#include "engine/mesh/MeshData/OwnedInstances.h"
#include "engine/mesh/MeshData/PartElements.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/mesh/Primitive/PrimitiveDesc.h"
#include "engine/mesh/PrimitiveMeshData/IPrimitiveMeshData.h"
#include "engine/renderstate/RenderStateManager/RenderStateManager.h"
#include "platform/math/Math.h"

namespace Tamber::Mesh {

namespace pm = platform::math;

namespace {

// Draw distances below this keep fog on.
constexpr float kFogDistance = 10000.0f;

tbMeshStatistics::tbBlock* PrimitiveCounters() {
    return StatisticsBlock(tbMeshStatistics::kPrimitive);
}

}  // namespace

tbIMeshData* tbPrimitive::tbMeshGroup::GetMeshData() const {
    return m_Data;
}

int tbPrimitive::tbMeshGroup::SetGroupFlagA(int flag) {
    m_FlagA = flag;
    return 1;
}

int tbPrimitive::tbMeshGroup::SetGroupFlagB(int flag) {
    m_FlagB = flag;
    return 1;
}

int tbPrimitive::tbMeshGroup::SetGroupFlagC(int flag) {
    m_FlagC = flag;
    return 1;
}

tbPrimitive::tbPrimitive(const tbIParameters* desc)
    : tbPrimitive(RequireDesc<tbDescPrimitive>(desc, L"Primitive constructor error")) {}

tbPrimitive::tbPrimitive(const tbDescPrimitive& desc)
    : tbProcess(&desc),
      m_Position(desc.position),
      m_Rotation(desc.rotation),
      m_GroundEvents(desc.groundEvents) {
    if (tbMeshStatistics::tbBlock* counters = PrimitiveCounters()) {
        ++counters->total;
    }
}

tbPrimitive::~tbPrimitive() {
    ReleaseGroupsAndInstances();
    if (tbMeshStatistics::tbBlock* counters = PrimitiveCounters()) {
        --counters->total;
    }
}

int tbPrimitive::ReleaseGroupsAndInstances() {
    Fire(Events::kShutdown);
    if (tbMeshManager* manager = tbMeshManager::PeekInstance()) {
        for (const auto& group : m_Groups) {
            auto* process = dynamic_cast<tbIProcess*>(group->GetPrimitiveMeshData());
            // Only what is still listed: the manager may have deleted it first.
            if (process != nullptr && process->GetContext() == GetContext() &&
                manager->GetPrimitiveMeshDataList().Contains(process)) {
                manager->DeletePrimitiveMeshData(group->GetPrimitiveMeshData(), 0);
            }
        }
    }
    m_Groups.clear();
    if (tbMeshStatistics::tbBlock* counters = PrimitiveCounters()) {
        counters->instancesTotal -= static_cast<int>(m_Instances.size());
    }
    m_DrawQueue.clear();
    m_Instances.clear();
    return 1;
}

tbInstance* tbPrimitive::FindInstance(std::wstring_view name) const {
    return FindInstanceNamed(m_Instances, name);
}

tbInstance* tbPrimitive::CreateInstance(std::wstring_view name, const pm::Vec3& position,
                                        const pm::Vec3& scale, const pm::Vec3& rotation, int count) {
    if (tbMeshStatistics::tbBlock* counters = PrimitiveCounters()) {
        ++counters->instancesTotal;
    }
    m_Instances.push_back(std::make_unique<tbInstance>(rotation, std::wstring(name), position, scale, 1));
    tbInstance* instance = m_Instances.back().get();
    const auto argument = reinterpret_cast<std::uintptr_t>(instance);
    instance->AddEvent(Events::kRender, MakeDelegate(this, &tbPrimitive::QueueInstance), this, argument,
                       kForever, 0.0f, kAppend, 1);
    instance->AddEvent(Events::kPick, MakeDelegate(this, &tbPrimitive::Pick), this, argument, kForever, 0.0f,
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

int tbPrimitive::DeleteInstance(tbInstance* instance) {
    const auto found = std::find_if(m_Instances.begin(), m_Instances.end(),
                                    [instance](const auto& owned) { return owned.get() == instance; });
    if (found == m_Instances.end()) {
        ShowFatalError(L"Unable to find instance to delete");
    }
    if (tbMeshStatistics::tbBlock* counters = PrimitiveCounters()) {
        --counters->instancesTotal;
    }
    std::erase(m_DrawQueue, instance);
    m_Instances.erase(found);
    return 1;
}

int tbPrimitive::SetDrawDistance(float distance) {
    m_DrawDistance = distance;
    return 1;
}

int tbPrimitive::Rebuild() {
    for (const auto& group : m_Groups) {
        group->GetPrimitiveMeshData()->BuildCylinders(1);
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

int tbPrimitive::RegisterRenderEvents(tbIEventManager* eventManager, int group) {
    const auto argument = static_cast<std::uintptr_t>(group);
    for (std::uint32_t mask : {Events::kRender, Events::kShadowCasterPass}) {
        eventManager->AddEvent(mask, MakeDelegate(this, &tbPrimitive::DrawGroup), this, argument, kForever,
                               0.0f, kAppend, 1);
    }
    return 1;
}

int tbPrimitive::QueueInstance(std::uintptr_t argument) {
    auto* instance = reinterpret_cast<tbInstance*>(argument);
    // A primitive whose construction stopped at a missing material has no
    // passes to draw it in.
    if (m_Entries.mainPass == nullptr || m_Groups.empty()) {
        return 1;
    }
    if (m_DrawDistance != 0.0f) {
        const tbICamera* camera = Camera::tbCameraManager::GetInstance()->GetActiveCamera();
        const tbGroup* group = instance->GetGroup(0);
        const tbElement* element = group != nullptr ? group->GetElement(0) : nullptr;
        if (camera != nullptr && element != nullptr &&
            pm::Length(element->GetWorldPosition() - camera->GetPosition()) > m_DrawDistance) {
            return 1;
        }
    }
    m_DrawQueue.push_back(instance);
    if (m_Queued == 1) {
        return 1;
    }
    m_Queued = 1;
    const tbMeshGroup& first = *m_Groups.front();
    std::uint32_t pass = Events::kAfterRender;
    if (first.GetMaterial()->GetDestBlend() == 2) {
        pass = Events::kSecondRenderPass;
    } else if (first.GetMaterial()->GetZEnable() != 0) {
        pass = Events::kRender;
    }
    tbMeshManager* manager = tbMeshManager::GetInstance();
    const float now = Tamber::GetInstance()->GetTime();
    m_Entries.mainPass->SetEventMask(pass);
    m_Entries.mainPass->SetStartTime(now);
    manager->ActivateEntry(m_Entries.mainPass);
    if (first.GetGroupFlagB() == 1) {
        m_Entries.reflection->SetStartTime(now);
        manager->ActivateEntry(m_Entries.reflection);
    }
    if (first.GetGroupFlagC() == 1) {
        m_Entries.refraction->SetStartTime(now);
        manager->ActivateEntry(m_Entries.refraction);
    }
    manager->Fire(Events::kApplyQueued);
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
        if (emptyQueue && root->GetWaterPassFlagA() != 1 && root->GetWaterPassFlagB() != 1) {
            m_DrawQueue.clear();
            m_Queued = 0;
        }
    });
    return 1;
}

int tbPrimitive::ApplyGroupStates(std::uintptr_t) {
    RenderState::tbRenderStateManager* states = RenderState::tbRenderStateManager::GetInstance();
    const Tamber* root = Tamber::GetInstance();
    states->SetCullMode(root->GetShadowFlag() == 1 || root->GetWaterPassFlagA() == 1 ? 2 : 3);
    states->SetFogEnable(m_DrawDistance < kFogDistance ? 1 : 0);
    return 1;
}

}  // namespace Tamber::Mesh
