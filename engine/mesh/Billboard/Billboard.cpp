#include "engine/mesh/Billboard/Billboard.h"

#include <algorithm>

#include <fmt/xchar.h>

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Helpers/FatalError.h"
#include "engine/core/Node/RequireDesc.h"
#include "engine/core/Root/Tamber.h"
#include "engine/material/Material/IMaterial.h"
#include "engine/mesh/Billboard/BillboardDesc.h"
#include "engine/mesh/BillboardMeshData/IBillboardMeshData.h"
#include "engine/mesh/Mesh/ProjectModel.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/renderstate/RenderStateManager/RenderStateManager.h"
#include "platform/math/Math.h"

namespace Tamber::Mesh {

namespace pm = platform::math;

namespace {

// Draw distances below this keep fog on.
constexpr float kFogDistance = 10000.0f;
// The destination blend (One) of an additive material.
constexpr int kAdditiveDestBlend = 2;

tbICamera* ActiveCamera() {
    return Camera::tbCameraManager::GetInstance()->GetActiveCamera();
}

}  // namespace

tbBillboard::tbMeshGroup::tbMeshGroup(Material::tbIMaterial* material, tbIBillboardMeshData* data,
                                      const tbProjectModel* model)
    : m_Material(material),
      m_Data(data),
      m_Model(model),
      m_ValueA(model != nullptr ? model->groupValueA : 0) {}

tbIMeshData* tbBillboard::tbMeshGroup::GetMeshData() const {
    return m_Data;
}

int tbBillboard::tbMeshGroup::SetGroupValueA(int value) {
    m_ValueA = value;
    return 1;
}

tbBillboard::tbBillboard(const tbIParameters* desc)
    : tbBillboard(RequireDesc<tbDescBillboard>(desc, L"Billboard constructor error")) {}

tbBillboard::tbBillboard(const tbDescBillboard& desc) : tbProcess(&desc), m_MaterialName(desc.materialName) {
    if (tbMeshStatistics* statistics = tbMeshManager::Statistics()) {
        ++statistics->Block(tbMeshStatistics::kBillboard).total;
    }
}

tbBillboard::~tbBillboard() {
    ReleaseGroupsAndInstances();
    if (tbMeshStatistics* statistics = tbMeshManager::Statistics()) {
        --statistics->Block(tbMeshStatistics::kBillboard).total;
    }
}

void tbBillboard::ReleaseGroupsAndInstances() {
    Fire(Events::kShutdown);
    if (tbMeshManager* manager = tbMeshManager::PeekInstance()) {
        for (const auto& group : m_Groups) {
            tbIBillboardMeshData* data = group->GetBillboardMeshData();
            auto* process = dynamic_cast<tbIProcess*>(data);
            // Only what is still listed: another owner may have gone first.
            if (process != nullptr && process->GetContext() == GetContext() &&
                manager->GetBillboardMeshDataList().Contains(process)) {
                manager->DeleteBillboardMeshData(data, 0);
            }
        }
    }
    m_Groups.clear();
    if (tbMeshStatistics* statistics = tbMeshManager::Statistics()) {
        statistics->Block(tbMeshStatistics::kBillboard).instancesTotal -=
            static_cast<int>(m_Instances.size());
    }
    m_DrawQueue.clear();
    m_Instances.clear();
}

tbInstance* tbBillboard::FindInstance(std::wstring_view name) const {
    for (const auto& instance : m_Instances) {
        if (instance->GetName() == name) {
            return instance.get();
        }
    }
    return nullptr;
}

tbInstance* tbBillboard::CreateInstance(std::wstring_view name, const pm::Vec3& position,
                                        const pm::Vec3& scale, const pm::Vec3& rotation,
                                        int minimumElements) {
    if (tbMeshStatistics* statistics = tbMeshManager::Statistics()) {
        ++statistics->Block(tbMeshStatistics::kBillboard).instancesTotal;
    }
    m_Instances.push_back(std::make_unique<tbInstance>(rotation, std::wstring(name), position, scale, 1));
    tbInstance* instance = m_Instances.back().get();
    const tbProjectModel* model = m_Groups.empty() ? nullptr : m_Groups.front()->GetModel();
    if (model != nullptr && model->settingB == 1) {
        instance->SetEnabled(0);
    }
    instance->AddEvent(Events::kRender, MakeDelegate(this, &tbBillboard::QueueInstance), this,
                       reinterpret_cast<std::uintptr_t>(instance), kForever, 0.0f, kAppend, 1);
    instance->Fire(Events::kApplyQueued);

    for (std::size_t g = 0; g < m_Groups.size(); ++g) {
        tbGroup* group = instance->CreateGroup(fmt::format(L"{} Group {}", name, g));
        const tbIMeshData* data = m_Groups[g]->GetMeshData();
        const int parts = data != nullptr ? data->GetPartCount() : 0;
        if (parts == 0) {
            continue;
        }
        const int elements = std::max(parts, minimumElements);
        for (int e = 0; e < elements; ++e) {
            const int part = e % parts;
            const pm::Vec3& centre = *data->GetPartCentre(part);
            tbElement* element =
                group->CreateElement(fmt::format(L"{} Element {}", group->GetName(), e),
                                     {scale.x * centre.x, scale.y * centre.y, scale.z * centre.z}, {},
                                     *data->GetPartBoundingBox(part), {});
            element->ComposeTransform(instance->GetPosition(), instance->GetDirection(), instance->GetUp(),
                                      instance->GetScale(), 1);
        }
    }
    instance->ComputeBoundingBox();
    instance->ComputeCenter();
    return instance;
}

int tbBillboard::DeleteInstance(tbInstance* instance) {
    const auto found = std::find_if(m_Instances.begin(), m_Instances.end(),
                                    [instance](const auto& owned) { return owned.get() == instance; });
    if (found == m_Instances.end()) {
        ShowFatalError(L"Unable to find instance to delete");
    }
    if (tbMeshStatistics* statistics = tbMeshManager::Statistics()) {
        --statistics->Block(tbMeshStatistics::kBillboard).instancesTotal;
    }
    // A queued instance must not be drawn after it is gone.
    std::erase(m_DrawQueue, instance);
    m_Instances.erase(found);
    return 1;
}

int tbBillboard::SetDrawDistance(float distance) {
    m_DrawDistance = distance;
    return 1;
}

int tbBillboard::QueueInstance(std::uintptr_t argument) {
    auto* instance = reinterpret_cast<tbInstance*>(argument);
    if (m_Groups.empty() || m_DrawEntry == nullptr) {
        return 1;
    }
    if (m_DrawDistance != 0.0f) {
        const tbICamera* camera = ActiveCamera();
        const tbGroup* group = instance->GetGroup(0);
        if (camera != nullptr && group != nullptr) {
            bool near = false;
            for (int e = 0; e < group->GetElementCount() && !near; ++e) {
                near = pm::Length(group->GetElement(e)->GetWorldPosition() - camera->GetPosition()) <=
                       m_DrawDistance;
            }
            if (!near) {
                return 1;
            }
        }
    }
    m_DrawQueue.push_back(instance);
    if (m_Queued == 0) {
        m_Queued = 1;
        const Material::tbIMaterial* material = m_Groups.front()->GetMaterial();
        std::uint32_t mask = Events::kAfterRender;
        if (material->GetDestBlend() == kAdditiveDestBlend) {
            mask = Events::kSecondRenderPass;
        } else if (material->GetZEnable() != 0) {
            mask = Events::kRender;
        }
        tbMeshManager* manager = tbMeshManager::GetInstance();
        m_DrawEntry->SetEventMask(mask);
        m_DrawEntry->SetStartTime(Tamber::GetInstance()->GetTime());
        manager->ActivateEntry(m_DrawEntry);
        manager->Fire(Events::kApplyQueued);
    }
    return 1;
}

int tbBillboard::DrawQueued(std::uintptr_t) {
    tbICamera* camera = ActiveCamera();
    const float farPlane = camera != nullptr ? camera->GetFarPlane() : 0.0f;
    const bool widened = camera != nullptr && m_DrawDistance > farPlane;
    if (widened) {
        camera->SetFarPlane(m_DrawDistance);
    }
    Fire(Events::kRender);
    m_DrawQueue.clear();
    m_Queued = 0;
    if (widened) {
        camera->SetFarPlane(farPlane);
    }
    return 1;
}

int tbBillboard::SetRenderStates(std::uintptr_t) {
    RenderState::tbRenderStateManager* states = RenderState::tbRenderStateManager::GetInstance();
    states->SetCullMode(3);
    states->SetFogEnable(m_DrawDistance < kFogDistance ? 1 : 0);
    return 1;
}

int tbBillboard::RegisterRenderEvents(tbIEventManager* eventManager, std::uintptr_t argument) {
    eventManager->AddEvent(Events::kRender, MakeDelegate(this, &tbBillboard::DrawGroup), this, argument,
                           kForever, 0.0f, kAppend, 1);
    return 1;
}

}  // namespace Tamber::Mesh
