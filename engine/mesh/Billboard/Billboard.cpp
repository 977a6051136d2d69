/*
 * Keeps a billboard's instances and takes them through a frame. An instance's render event leads
 * to QueueInstance, which leaves out far instances and arms the pass entry; the entry's handler,
 * DrawQueued, then fires the billboard's own render event, under which the states are set and the
 * groups drawn, and empties the queue. Groups have to exist before instances are created, because
 * each instance copies their number and layout.
 */
#include "engine/mesh/Billboard/Billboard.h"

#include <fmt/xchar.h>

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/ICameraManager.h"
#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Node/RequireDesc.h"
#include "engine/core/Root/Tamber.h"
#include "engine/material/Material/IMaterial.h"
#include "engine/mesh/Billboard/BillboardDesc.h"
#include "engine/mesh/BillboardMeshData/IBillboardMeshData.h"
#include "engine/mesh/Mesh/ProjectModel.h"
#include "engine/mesh/MeshData/MeshDrawShared.h"
#include "engine/mesh/MeshData/MeshGroupRelease.h"
#include "engine/mesh/MeshData/PartElements.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "platform/math/Math.h"

namespace Tamber::Mesh {

namespace pm = platform::math;

namespace {

tbICamera* ActiveCamera() {
    return tbICameraManager::GetInstance()->GetActiveCamera();
}

}  // namespace

tbBillboardMeshGroup::tbBillboardMeshGroup(Material::tbIMaterial* material, tbIBillboardMeshData* data,
                                           const tbProjectModel* model)
    : m_Material(material),
      m_Data(data),
      m_Model(model),
      m_ValueA(model != nullptr ? model->groupValueA : 0) {}

tbIMeshData* tbBillboardMeshGroup::GetMeshData() const {
    return m_Data;
}

int tbBillboardMeshGroup::SetGroupValueA(int value) {
    m_ValueA = value;
    return 1;
}

// Delegating lets RequireDesc check the Desc before any base or member is built from it.
tbBillboard::tbBillboard(const tbIParameters* desc)
    : tbBillboard(RequireDesc<tbDescBillboard>(desc, L"Billboard constructor error")) {}

tbBillboard::tbBillboard(const tbDescBillboard& desc)
    : tbMeshKind(desc, tbMeshStatistics::kBillboard), m_MaterialName(desc.materialName) {}

tbBillboard::~tbBillboard() {
    ReleaseGroupsAndInstances();
}

void tbBillboard::ReleaseGroupsAndInstances() {
    // The event goes out while groups and instances still exist. The derived part is already
    // destroyed when this runs from the destructor, so a handler must not lead to DrawBatch.
    Fire(Events::kShutdown);
    ReleaseGroups(m_Groups, GetContext(), tbMeshManager::PeekInstance(),
                  &tbMeshManager::DeleteBillboardMeshData);
    m_Instances.Clear();
}

tbInstance* tbBillboard::CreateInstance(std::wstring_view name, const pm::Vec3& position,
                                        const pm::Vec3& scale, const pm::Vec3& rotation,
                                        int minimumElements) {
    tbInstance* instance =
        m_Instances.Add(std::make_unique<tbInstance>(rotation, std::wstring(name), position, scale, 1));
    const tbProjectModel* model = m_Groups.empty() ? nullptr : m_Groups.front()->GetModel();
    if (model != nullptr && model->settingB == 1) {
        instance->SetEnabled(0);
    }
    SubscribeInstanceEvent(*instance, Events::kRender, MakeDelegate(this, &tbBillboard::QueueInstance), this);
    instance->Fire(Events::kApplyQueued);

    // Instance group g must match m_Groups[g], since DrawGroup uses one index for both. A group
    // without mesh data therefore still gets its empty counterpart.
    for (std::size_t g = 0; g < m_Groups.size(); ++g) {
        tbGroup* group = instance->CreateGroup(fmt::format(L"{} Group {}", name, g));
        if (const tbIMeshData* data = m_Groups[g]->GetMeshData()) {
            AddPartElements(*instance, *group, *data, scale, minimumElements);
        }
    }
    // The box and the centre come last, when the elements are in place.
    instance->ComputeBoundingBox();
    instance->ComputeCenter();
    return instance;
}

int tbBillboard::DeleteInstance(tbInstance* instance) {
    m_Instances.Delete(instance);
    return 1;
}

int tbBillboard::QueueInstance(std::uintptr_t argument) {
    auto* instance = reinterpret_cast<tbInstance*>(argument);
    if (m_Groups.empty() || m_DrawEntry == nullptr) {
        return 1;
    }
    // A draw distance of 0 means no limit. Without an active camera or a first group the test is
    // skipped too, and the instance is queued.
    if (m_DrawDistance != 0.0f) {
        const tbICamera* camera = ActiveCamera();
        const tbGroup* group = instance->GetGroup(0);
        if (camera != nullptr && group != nullptr) {
            bool near = false;
            // One near element is enough: with a draw distance of 100 and elements 250 and 80
            // away, the loop stops at the second and the whole instance is queued. A group with no
            // elements counts as far.
            for (int e = 0; e < group->GetElementCount() && !near; ++e) {
                near = pm::Length(group->GetElement(e)->GetWorldPosition() - camera->GetPosition()) <=
                       m_DrawDistance;
            }
            if (!near) {
                return 1;
            }
        }
    }
    if (m_Instances.Queue().Push(instance)) {
        // The first group's material alone decides the pass for the whole billboard.
        m_DrawEntry->SetEventMask(PassForMaterial(*m_Groups.front()->GetMaterial()));
        ArmPassEntry(*m_DrawEntry, Tamber::GetInstance()->GetTime());
        tbMeshManager::GetInstance()->Fire(Events::kApplyQueued);
    }
    return 1;
}

int tbBillboard::DrawQueued(std::uintptr_t) {
    WithFarPlaneWidenedTo(m_DrawDistance, [this] {
        Fire(Events::kRender);
        // The queue is cleared only after the event, because DrawGroup reads it while the event
        // runs.
        m_Instances.Queue().Clear();
    });
    return 1;
}

int tbBillboard::SetRenderStates(std::uintptr_t) {
    ApplyCullAndFog(false, m_DrawDistance);
    return 1;
}

int tbBillboard::RegisterRenderEvents(tbIEventManager* eventManager, std::uintptr_t argument) {
    // `argument` comes back to DrawGroup as the group index.
    eventManager->Subscribe(Events::kRender, MakeDelegate(this, &tbBillboard::DrawGroup), this, argument);
    return 1;
}

}  // namespace Tamber::Mesh
