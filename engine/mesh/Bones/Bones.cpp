/*
 * Runs a skinned mesh's life, from building instances to handing them to the update and draw
 * passes. CreateInstance subscribes each new instance's update, render and pick events to this
 * mesh. The update and render handlers only queue the instance and arm entries on the mesh
 * manager; the pass handlers later fire the mesh's own events, which reach UpdateGroup and
 * DrawGroup for each group registered through RegisterRenderEvents. Both walk the queues filled
 * earlier, so a queue must be cleared only after its last pass. Queues and events carry raw
 * instance pointers, while m_Instances owns the instances.
 */
#include "engine/mesh/Bones/Bones.h"

#include <fmt/xchar.h>

#include "engine/core/Element/Group.h"
#include "engine/core/Node/RequireDesc.h"
#include "engine/core/Root/Tamber.h"
#include "engine/material/Material/IMaterial.h"
#include "engine/material/MaterialManager/IMaterialManager.h"
#include "engine/mesh/Bones/BonesDesc.h"
#include "engine/mesh/Bones/BonesInstance.h"
#include "engine/mesh/BonesMeshData/IBonesMeshData.h"
#include "engine/mesh/Mesh/ProjectModel.h"
#include "engine/mesh/MeshData/MeshDrawShared.h"
#include "engine/mesh/MeshData/MeshGroupRelease.h"
#include "engine/mesh/MeshData/MeshGroupSetup.h"
#include "engine/mesh/MeshData/MeshPickShared.h"
#include "engine/mesh/MeshData/PartElements.h"
#include "engine/mesh/MeshManager/MeshManager.h"

namespace Tamber::Mesh {

namespace pm = platform::math;

tbBones::tbBones(const tbIParameters* desc)
    : tbBones(RequireDesc<tbDescBones>(desc, L"Bones constructor error")) {}

tbBones::tbBones(const tbDescBones& desc) : tbMeshKind(desc, tbMeshStatistics::kBones) {}

tbBones::~tbBones() {
    ReleaseGroupsAndInstances();
}

// The shutdown event goes first, while groups and instances still exist for its handlers. The
// update queue holds raw pointers, so it is dropped before Clear destroys the instances they point
// to.
void tbBones::ReleaseGroupsAndInstances() {
    Fire(Events::kShutdown);
    ReleaseGroups(m_Groups, GetContext(), tbMeshManager::PeekInstance(), &tbMeshManager::DeleteBonesMeshData);
    m_UpdateQueue.DropInstances();
    m_Instances.Clear();
}

tbInstance* tbBones::GetInstance(int index) const {
    return index >= 0 && index < GetInstanceCount() ? m_Instances.At(index) : nullptr;
}

tbIMeshGroup* tbBones::GetMeshGroup(int index) const {
    return index >= 0 && index < GetMeshGroupCount() ? m_Groups[index].get() : nullptr;
}

tbInstance* tbBones::CreateInstance(std::wstring_view name, const pm::Vec3& position, const pm::Vec3& scale,
                                    const pm::Vec3& rotation, int minimum) {
    // Only the first group's model decides the starting state: startDisabled of exactly 1 gives 0,
    // while another value, no model or no groups gives an enabled instance.
    const tbProjectModel* model = m_Groups.empty() ? nullptr : m_Groups.front()->GetModel();
    const int enabled = model != nullptr && model->startDisabled == 1 ? 0 : 1;
    tbInstance* instance = m_Instances.Add(
        std::make_unique<tbBonesInstance>(rotation, std::wstring(name), position, scale, enabled));
    SubscribeInstanceEvent(*instance, Events::kUpdate, MakeDelegate(this, &tbBones::QueueUpdate), this);
    SubscribeInstanceEvent(*instance, Events::kRender, MakeDelegate(this, &tbBones::QueueInstance), this);
    SubscribeInstanceEvent(*instance, Events::kPick, MakeDelegate(this, &tbBones::Pick), this);
    instance->Fire(Events::kApplyQueued);

    for (std::size_t g = 0; g < m_Groups.size(); ++g) {
        auto* group =
            dynamic_cast<tbBonesGroup*>(instance->CreateGroup(fmt::format(L"{} Group {}", name, g)));
        const std::vector<tbIBonesMeshData*>& levels = m_Groups[g]->GetLevels();
        const tbIBonesMeshData* data = levels.empty() ? nullptr : levels.front();
        // The instance's group is created before this test, so a mesh group without data still
        // leaves an empty one. UpdateGroup and DrawGroup find groups by the same index; creating
        // none for group 1 of 3 would put group 2's elements at index 1.
        if (data == nullptr || data->GetPartCount() == 0) {
            continue;
        }
        // Each element gets a rig of its part's bone count.
        AddPartElements(*instance, *group, *data, scale, minimum, tbPartTurn::kByOffset,
                        [&](std::wstring_view element, const pm::Vec3& offset, const pm::Box& box,
                            const pm::Vec3& degrees, int part) {
                            return group->CreateElement(element, offset, {}, box, degrees,
                                                        data->GetPartBoneCount(part));
                        });
    }
    // The box needs the finished elements, and ChooseLevel later measures the camera distance to
    // the centre of the box.
    instance->ComputeBoundingBox();
    instance->ComputeCenter();
    return instance;
}

// The update queue is passed along because it may still hold the raw pointer to this instance;
// left there, the next UpdateGroup would read a deleted object.
int tbBones::DeleteInstance(tbInstance* instance) {
    m_Instances.Delete(instance, {&m_UpdateQueue});
    return 1;
}

// The event argument is the instance's address cast to an integer, as it is for QueueUpdate and
// QueueInstance, so these handlers may be subscribed only where the argument is an instance.
int tbBones::Pick(std::uintptr_t argument) {
    PickInstance(*reinterpret_cast<tbInstance*>(argument));
    return 1;
}

void tbBones::PickInstance(tbInstance& instance) {
    // The primitives' ray test: elements by their own position, triangles
    // facing the ray as e2 x e1 reckons it, the parts in their rest pose.
    PickAndOffer(instance, m_Instances.Counters(), [&](tbPickSearch& search) {
        SearchLevelGroups(search, instance, m_Groups, tbPickHeight::kLocal, tbPickWinding::kEdge2CrossEdge1,
                          static_cast<tbIBones*>(this));
    });
}

int tbBones::SetMaterial(std::wstring_view name) {
    // Look the material up first: an unknown name changes nothing.
    Material::tbIMaterial* material = Material::tbIMaterialManager::GetInstance()->FindMaterial(name);
    // The cast of a null pointer gives null, so an unknown name and a material that is no
    // tbIProcess both end in the return of 0 below, before any entry is touched.
    auto* process = dynamic_cast<tbIProcess*>(material);
    if (process == nullptr || m_Groups.empty()) {
        return 0;
    }
    const tbIProcess* previous = dynamic_cast<const tbIProcess*>(m_Groups.front()->GetMaterial());
    // Only entries whose target is the first group's material are removed; entries with another
    // target stay.
    for (tbEventEntry* entry : GetActiveEntries()) {
        if (previous != nullptr && entry->GetTarget() == previous) {
            RemoveEvent(entry, 1);
        }
    }
    // The material's own subscriptions, made on a scratch manager, go where
    // the building step put the first material's: right after the two
    // shadow shaders.
    InsertMaterialEvents(*this, *process, 2);
    return 1;
}

int tbBones::RegisterRenderEvents(tbIEventManager* eventManager, std::uintptr_t group) {
    // The group index travels as the event argument, so one handler can serve several groups; a
    // group gets its updates and draws only once this has been called with its index.
    eventManager->Subscribe(Events::kUpdate, MakeDelegate(this, &tbBones::UpdateGroup), this, group);
    SubscribeOnEach(*eventManager,
                    {Events::kRender, Events::kShadowCasterPass, Events::kWaterReflectionPass,
                     Events::kWaterRefractionPass},
                    MakeDelegate(this, &tbBones::DrawGroup), this, group);
    return 1;
}

int tbBones::QueueUpdate(std::uintptr_t argument) {
    // A mesh whose material was missing has no pass entries and never updates.
    if (m_PassEntries[kUpdateEntry] == nullptr) {
        return 1;
    }
    // A false result ends here because the entry was already armed when the queue took its first
    // instance; one arming serves the whole queue.
    if (!m_UpdateQueue.Push(reinterpret_cast<tbInstance*>(argument))) {
        return 1;
    }
    ArmPassEntry(*m_PassEntries[kUpdateEntry], Tamber::GetInstance()->GetTime());
    tbMeshManager::GetInstance()->Fire(Events::kApplyQueued);
    return 1;
}

int tbBones::QueueInstance(std::uintptr_t argument) {
    auto* instance = reinterpret_cast<tbInstance*>(argument);
    if (m_PassEntries[kMainEntry] == nullptr || m_Groups.empty()) {
        return 1;
    }
    // The distance is tested before Push, so an instance that is too far neither enters the queue
    // nor arms a pass.
    if (BeyondDrawDistance(*instance, m_DrawDistance) || !m_Instances.Queue().Push(instance)) {
        return 1;
    }
    const tbMeshGroup& first = *m_Groups.front();
    const float now = Tamber::GetInstance()->GetTime();
    auto arm = [&](PassEntry entry) { ArmPassEntry(*m_PassEntries[entry], now); };
    // The first group's material picks the pass for the whole mesh, and its values B and C decide
    // on the two water passes, so later groups that differ from it have no say.
    m_PassEntries[kMainEntry]->SetEventMask(PassForMaterial(*first.GetMaterial()));
    arm(kMainEntry);
    if (first.GetGroupValueB() == 1) {
        arm(kReflectionEntry);
    }
    if (first.GetGroupValueC() == 1) {
        arm(kRefractionEntry);
    }
    // The shadow entry is never armed: skinned meshes cast no shadow.
    tbMeshManager::GetInstance()->Fire(Events::kApplyQueued);
    return 1;
}

int tbBones::UpdatePass(std::uintptr_t) {
    Fire(Events::kApplyQueuedAndUpdate);
    // UpdateGroup walks this queue during the event above, so clearing comes last; cleared
    // earlier, no rig would be updated.
    m_UpdateQueue.Clear();
    return 1;
}

int tbBones::RenderPass(std::uintptr_t) {
    WithFarPlaneWidenedTo(m_DrawDistance, [this] { Fire(Events::kRender); });
    const Tamber* root = Tamber::GetInstance();
    // While either water flag is 1 the queue is kept, so that a later pass can draw the same
    // instances again. Only a run with neither flag set empties it.
    if (root->GetWaterPassFlagA() != 1 && root->GetWaterPassFlagB() != 1) {
        m_Instances.Queue().Clear();
    }
    return 1;
}

// Leaves the draw queue filled, since clearing it is left to RenderPass.
int tbBones::ShadowPass(std::uintptr_t) {
    WithFarPlaneWidenedTo(m_DrawDistance, [this] { Fire(Events::kShadowCasterPass); });
    return 1;
}

int tbBones::ApplyGroupState(std::uintptr_t) {
    const Tamber* root = Tamber::GetInstance();
    // Shadow and water passes count as one case here: a single flag of 1 is enough to make the
    // first argument true.
    ApplyCullAndFog(
        root->GetShadowFlag() == 1 || root->GetWaterPassFlagA() == 1 || root->GetWaterPassFlagB() == 1,
        m_DrawDistance);
    return 1;
}

}  // namespace Tamber::Mesh
