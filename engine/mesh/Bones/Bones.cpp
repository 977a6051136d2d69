#include "engine/mesh/Bones/Bones.h"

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
#include "engine/material/MaterialManager/MaterialManager.h"
#include "engine/mesh/Bones/BonesDesc.h"
#include "engine/mesh/Bones/BonesInstance.h"
#include "engine/mesh/BonesMeshData/IBonesMeshData.h"
#include "engine/mesh/Mesh/ProjectModel.h"
#include "engine/mesh/MeshData/MeshDrawShared.h"
#include "engine/mesh/MeshData/OwnedInstances.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/renderstate/RenderStateManager/RenderStateManager.h"
#include "platform/math/Math.h"

namespace Tamber::Mesh {

namespace pm = platform::math;

namespace {

// Draw distances below this keep fog on.
constexpr float kFogDistance = 10000.0f;

tbICamera* ActiveCamera() {
    return Camera::tbCameraManager::GetInstance()->GetActiveCamera();
}

tbMeshStatistics::tbBlock* BonesBlock() {
    return StatisticsBlock(tbMeshStatistics::kBones);
}

}  // namespace

tbBones::tbMeshGroup::tbMeshGroup(Material::tbIMaterial* material, const tbProjectModel* model)
    : m_Material(material), m_Model(model) {
    if (model != nullptr) {
        m_ValueA = model->groupValueA;
        m_ValueB = model->groupValueB;
        m_ValueC = model->groupValueC;
    }
}

tbIMeshData* tbBones::tbMeshGroup::GetMeshData() const {
    return m_Levels.empty() ? nullptr : m_Levels.front();
}

tbIMeshData* tbBones::tbMeshGroup::GetLODMeshData(int index) const {
    return index >= 0 && index < static_cast<int>(m_Levels.size()) ? m_Levels[index] : nullptr;
}

int tbBones::tbMeshGroup::SetGroupValueA(int value) {
    m_ValueA = value;
    return 1;
}

int tbBones::tbMeshGroup::SetGroupValueB(int value) {
    m_ValueB = value;
    return 1;
}

int tbBones::tbMeshGroup::SetGroupValueC(int value) {
    m_ValueC = value;
    return 1;
}

tbBones::tbBones(const tbIParameters* desc)
    : tbBones(RequireDesc<tbDescBones>(desc, L"Bones constructor error")) {}

tbBones::tbBones(const tbDescBones& desc) : tbProcess(&desc) {
    if (tbMeshStatistics::tbBlock* block = BonesBlock()) {
        ++block->total;
    }
}

tbBones::~tbBones() {
    ReleaseGroupsAndInstances();
    if (tbMeshStatistics::tbBlock* block = BonesBlock()) {
        --block->total;
    }
}

void tbBones::ReleaseGroupsAndInstances() {
    Fire(Events::kShutdown);
    tbMeshManager* manager = tbMeshManager::PeekInstance();
    if (manager != nullptr) {
        for (const auto& group : m_Groups) {
            const auto& levels = group->GetLevels();
            const auto* first = levels.empty() ? nullptr : dynamic_cast<const tbIProcess*>(levels.front());
            if (first == nullptr || first->GetContext() != GetContext()) {
                continue;
            }
            for (tbIBonesMeshData* level : levels) {
                // Only what is still listed: another owner may have gone first.
                if (manager->GetBonesMeshDataList().Contains(dynamic_cast<tbIProcess*>(level))) {
                    manager->DeleteBonesMeshData(level, 0);
                }
            }
        }
    }
    m_Groups.clear();
    if (tbMeshStatistics::tbBlock* block = BonesBlock()) {
        block->instancesTotal -= static_cast<int>(m_Instances.size());
    }
    m_UpdateQueue.clear();
    m_DrawQueue.clear();
    m_Instances.clear();
}

tbInstance* tbBones::FindInstance(std::wstring_view name) const {
    return FindInstanceNamed(m_Instances, name);
}

tbInstance* tbBones::GetInstance(int index) const {
    return index >= 0 && index < GetInstanceCount() ? m_Instances[index].get() : nullptr;
}

tbIMeshGroup* tbBones::GetMeshGroup(int index) const {
    return index >= 0 && index < GetMeshGroupCount() ? m_Groups[index].get() : nullptr;
}

int tbBones::SetDrawDistance(float distance) {
    m_DrawDistance = distance;
    return 1;
}

tbInstance* tbBones::CreateInstance(std::wstring_view name, const pm::Vec3& position, const pm::Vec3& scale,
                                    const pm::Vec3& rotation, int minimum) {
    if (tbMeshStatistics::tbBlock* block = BonesBlock()) {
        ++block->instancesTotal;
    }
    const tbProjectModel* model = m_Groups.empty() ? nullptr : m_Groups.front()->GetModel();
    const int enabled = model != nullptr && model->startDisabled == 1 ? 0 : 1;
    m_Instances.push_back(
        std::make_unique<tbBonesInstance>(rotation, std::wstring(name), position, scale, enabled));
    tbInstance* instance = m_Instances.back().get();
    const auto argument = reinterpret_cast<std::uintptr_t>(instance);
    instance->AddEvent(Events::kUpdate, MakeDelegate(this, &tbBones::QueueUpdate), this, argument, kForever,
                       0.0f, kAppend, 1);
    instance->AddEvent(Events::kRender, MakeDelegate(this, &tbBones::QueueInstance), this, argument, kForever,
                       0.0f, kAppend, 1);
    instance->AddEvent(Events::kPick, MakeDelegate(this, &tbBones::Pick), this, argument, kForever, 0.0f,
                       kAppend, 1);
    instance->Fire(Events::kApplyQueued);

    for (std::size_t g = 0; g < m_Groups.size(); ++g) {
        auto* group =
            dynamic_cast<tbBonesGroup*>(instance->CreateGroup(fmt::format(L"{} Group {}", name, g)));
        const std::vector<tbIBonesMeshData*>& levels = m_Groups[g]->GetLevels();
        const tbIBonesMeshData* data = levels.empty() ? nullptr : levels.front();
        const int parts = data != nullptr ? data->GetPartCount() : 0;
        if (parts == 0) {
            continue;
        }
        const int elements = std::max(parts, minimum);
        for (int k = 0; k < elements; ++k) {
            const int part = k % parts;
            const pm::Vec3& centre = *data->GetPartCentre(part);
            pm::Vec3 degrees;
            data->GetPartOffset(degrees, part);
            tbElement* element =
                group->CreateElement(fmt::format(L"{} Element {}", group->GetName(), k),
                                     {centre.x * scale.x, centre.y * scale.y, centre.z * scale.z}, {},
                                     *data->GetPartBoundingBox(part), degrees, data->GetPartBoneCount(part));
            element->ComposeTransform(instance->GetPosition(), instance->GetDirection(), instance->GetUp(),
                                      instance->GetScale(), 1);
        }
    }
    instance->ComputeBoundingBox();
    instance->ComputeCenter();
    return instance;
}

int tbBones::DeleteInstance(tbInstance* instance) {
    const auto found = std::find_if(m_Instances.begin(), m_Instances.end(),
                                    [instance](const auto& owned) { return owned.get() == instance; });
    if (found == m_Instances.end()) {
        ShowFatalError(L"Unable to find instance to delete");
    }
    if (tbMeshStatistics::tbBlock* block = BonesBlock()) {
        --block->instancesTotal;
    }
    std::erase(m_UpdateQueue, instance);
    std::erase(m_DrawQueue, instance);
    m_Instances.erase(found);
    return 1;
}

int tbBones::Pick(std::uintptr_t) {
    return 1;
}

int tbBones::SetMaterial(std::wstring_view name) {
    // Look the material up first: an unknown name changes nothing.
    Material::tbIMaterial* material = Material::tbMaterialManager::GetInstance()->FindMaterial(name);
    auto* process = dynamic_cast<tbIProcess*>(material);
    if (process == nullptr || m_Groups.empty()) {
        return 0;
    }
    const tbIProcess* previous = dynamic_cast<const tbIProcess*>(m_Groups.front()->GetMaterial());
    for (tbEventEntry* entry : GetActiveEntries()) {
        if (previous != nullptr && entry->GetTarget() == previous) {
            RemoveEvent(entry, 1);
        }
    }
    // The material's own subscriptions, made on a scratch manager, go where
    // the building step put the first material's: right after the two
    // shadow shaders.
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
    return 1;
}

int tbBones::RegisterRenderEvents(tbIEventManager* eventManager, std::uintptr_t group) {
    eventManager->AddEvent(Events::kUpdate, MakeDelegate(this, &tbBones::UpdateGroup), this, group, kForever,
                           0.0f, kAppend, 1);
    for (std::uint32_t mask : {Events::kRender, Events::kShadowCasterPass, Events::kWaterReflectionPass,
                               Events::kWaterRefractionPass}) {
        eventManager->AddEvent(mask, MakeDelegate(this, &tbBones::DrawGroup), this, group, kForever, 0.0f,
                               kAppend, 1);
    }
    return 1;
}

int tbBones::QueueUpdate(std::uintptr_t argument) {
    // A mesh whose material was missing has no pass entries and never updates.
    if (m_PassEntries[kUpdateEntry] == nullptr) {
        return 1;
    }
    m_UpdateQueue.push_back(reinterpret_cast<tbInstance*>(argument));
    if (m_UpdateQueued == 1) {
        return 1;
    }
    m_UpdateQueued = 1;
    tbMeshManager* manager = tbMeshManager::GetInstance();
    m_PassEntries[kUpdateEntry]->SetStartTime(Tamber::GetInstance()->GetTime());
    manager->ActivateEntry(m_PassEntries[kUpdateEntry]);
    manager->Fire(Events::kApplyQueued);
    return 1;
}

int tbBones::QueueInstance(std::uintptr_t argument) {
    auto* instance = reinterpret_cast<tbInstance*>(argument);
    if (m_PassEntries[kMainEntry] == nullptr || m_Groups.empty()) {
        return 1;
    }
    if (m_DrawDistance != 0.0f) {
        const tbICamera* camera = ActiveCamera();
        const tbGroup* group = instance->GetGroup(0);
        const tbElement* element = group != nullptr ? group->GetElement(0) : nullptr;
        if (camera != nullptr && element != nullptr &&
            pm::Length(element->GetWorldPosition() - camera->GetPosition()) > m_DrawDistance) {
            return 1;
        }
    }
    m_DrawQueue.push_back(instance);
    if (m_DrawQueued == 1) {
        return 1;
    }
    m_DrawQueued = 1;
    const tbMeshGroup& first = *m_Groups.front();
    const Material::tbIMaterial* material = first.GetMaterial();
    std::uint32_t mask = Events::kAfterRender;
    if (material->GetDestBlend() == 2) {
        mask = Events::kSecondRenderPass;
    } else if (material->GetZEnable() != 0) {
        mask = Events::kRender;
    }
    tbMeshManager* manager = tbMeshManager::GetInstance();
    const float now = Tamber::GetInstance()->GetTime();
    auto arm = [&](PassEntry entry) {
        m_PassEntries[entry]->SetStartTime(now);
        manager->ActivateEntry(m_PassEntries[entry]);
    };
    m_PassEntries[kMainEntry]->SetEventMask(mask);
    arm(kMainEntry);
    if (first.GetGroupValueB() == 1) {
        arm(kReflectionEntry);
    }
    if (first.GetGroupValueC() == 1) {
        arm(kRefractionEntry);
    }
    // The shadow entry is never armed: skinned meshes cast no shadow.
    manager->Fire(Events::kApplyQueued);
    return 1;
}

int tbBones::UpdatePass(std::uintptr_t) {
    Fire(Events::kApplyQueuedAndUpdate);
    m_UpdateQueue.clear();
    m_UpdateQueued = 0;
    return 1;
}

int tbBones::RenderPass(std::uintptr_t) {
    WithFarPlaneWidenedTo(m_DrawDistance, [this] { Fire(Events::kRender); });
    const Tamber* root = Tamber::GetInstance();
    if (root->GetWaterPassFlagA() != 1 && root->GetWaterPassFlagB() != 1) {
        m_DrawQueue.clear();
        m_DrawQueued = 0;
    }
    return 1;
}

int tbBones::ShadowPass(std::uintptr_t) {
    WithFarPlaneWidenedTo(m_DrawDistance, [this] { Fire(Events::kShadowCasterPass); });
    return 1;
}

int tbBones::ApplyGroupState(std::uintptr_t) {
    RenderState::tbRenderStateManager* states = RenderState::tbRenderStateManager::GetInstance();
    const Tamber* root = Tamber::GetInstance();
    const bool clockwise =
        root->GetShadowFlag() == 1 || root->GetWaterPassFlagA() == 1 || root->GetWaterPassFlagB() == 1;
    states->SetCullMode(clockwise ? 2 : 3);
    states->SetFogEnable(m_DrawDistance < kFogDistance ? 1 : 0);
    return 1;
}

}  // namespace Tamber::Mesh
