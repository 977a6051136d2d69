/*
 * Draws many placed copies of one tree model, with wood and leaves as separate groups that each
 * have three levels of detail. Build creates the mesh data and subscribes the state and draw
 * handlers; CreateInstance then adds copies that report themselves when visible. Reported
 * instances gather in m_Visible and activate the main entry, which fires the render event back
 * into this object, where RenderGroup sorts them by level and draws them in batches. The shadow
 * entry takes the same path with the shadow mask. Group indices must agree between m_Groups, the
 * event arguments and the groups inside each instance.
 */
#include "engine/proceduralgardens/Branch/Branch.h"

#include <algorithm>

#include <fmt/xchar.h>

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/ICameraManager.h"
#include "engine/core/Element/Element.h"
#include "engine/core/EventManager/Delegate.h"
#include "engine/core/Helpers/FatalError.h"
#include "engine/core/Node/RequireDesc.h"
#include "engine/core/Root/Tamber.h"
#include "engine/material/Material/IMaterial.h"
#include "engine/material/MaterialManager/IMaterialManager.h"
#include "engine/mesh/Billboard/IBillboard.h"
#include "engine/mesh/Mesh/ProjectModel.h"
#include "engine/mesh/MeshData/MeshGroupSetup.h"
#include "engine/mesh/MeshData/PartElements.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "engine/proceduralgardens/Branch/BranchDesc.h"
#include "engine/proceduralgardens/MeshDataBranch/MeshDataBranch.h"
#include "engine/proceduralgardens/MeshDataBranch/MeshDataBranchDescs.h"
#include "engine/proceduralgardens/MeshDataLeaf/MeshDataLeaf.h"
#include "engine/proceduralgardens/MeshDataLeaf/MeshDataLeafDescs.h"
#include "engine/proceduralgardens/ProceduralGardensManager/ProceduralGardensManager.h"
#include "engine/renderstate/RenderStateManager/IRenderStateManager.h"
#include "platform/math/Vector.h"

namespace Tamber::ProceduralGardens {
namespace {

namespace pm = platform::math;

constexpr int kWoodGroup = 0;
constexpr int kLeafGroup = 1;
// Distance from which each level applies: the first from 0, the second from 400, the third from
// 800. Build indexes this with level - 1, so its loops and this table must have the same length.
constexpr float kLevelDistances[] = {0.0f, 400.0f, 800.0f};
// Beyond the first an instance shows its imposter; up to the second also its
// mesh, so the two overlap while one replaces the other.
constexpr float kImposterFrom = 1600.0f;
constexpr float kMeshUntil = 1610.0f;
constexpr int kImposterFrames = 32;
constexpr float kFogDistance = 10000.0f;

// The constructor calls this before any member is read, so a wrong or missing descriptor is
// reported first.
const tbDescBranch& RequireBranchDesc(const tbIParameters* desc) {
    return RequireDesc<tbDescBranch>(desc, L"Branch constructor error");
}

tbProceduralGardensStatistics& Statistics() {
    return tbProceduralGardensManager::GetInstance()->GetStatistics();
}

bool ShadowOrImposterPass() {
    const ::Tamber::Tamber* root = ::Tamber::Tamber::GetInstance();
    return root->GetShadowFlag() != 0 || root->GetImposterPass() != 0;
}

// Only a shadow flag of exactly 1 selects mode 2; any other value gives 3. ShadowOrImposterPass
// differs in that any non-zero flag counts as a shadow pass there.
int CullMode() {
    return ::Tamber::Tamber::GetInstance()->GetShadowFlag() == 1 ? 2 : 3;
}

}  // namespace

tbBranch::tbBranchGroup::tbBranchGroup(Material::tbIMaterial* material, const tbProjectModel* model)
    : m_Material(material), m_Model(model), m_Flag(model != nullptr ? model->groupValueA : 0) {}

int tbBranch::tbBranchGroup::SetFlag(int flag) {
    m_Flag = flag;
    return 1;
}

// Each mesh is stored twice at the same index: in the typed list for wood calls and in m_Levels
// for code that handles both kinds alike. AddLeaves keeps the same pairing, so a level must never
// be added to just one list.
void tbBranch::tbBranchGroup::AddWood(tbIMeshDataBranch* data) {
    m_Wood.push_back(data);
    m_Levels.push_back(data);
}

void tbBranch::tbBranchGroup::AddLeaves(tbIMeshDataLeaf* data) {
    m_Leaves.push_back(data);
    m_Levels.push_back(data);
}

// The level is used as an index without a range check; callers keep it below GetLevelCount.
float tbBranch::tbBranchGroup::GetLodDistance(int level) const {
    const auto index = static_cast<std::size_t>(level);
    return IsWood() ? m_Wood[index]->GetLodDistance() : m_Leaves[index]->GetLodDistance();
}

// Readies one level before its batches are drawn. Wood is animated and leaves are rebuilt first,
// so that the Render call after it works on current data.
void tbBranch::tbBranchGroup::PrepareLevel(int level) const {
    const auto index = static_cast<std::size_t>(level);
    if (IsWood()) {
        m_Wood[index]->Animate();
        m_Wood[index]->Render(0);
    } else {
        m_Leaves[index]->RebuildIfReady();
        m_Leaves[index]->Render(0);
    }
}

// Only copies the descriptor's fields and counts the branch; the materials, mesh data and event
// entries are made in Build.
tbBranch::tbBranch(const tbIParameters* desc)
    : tbProcess(&RequireBranchDesc(desc)),
      m_Tree(RequireBranchDesc(desc).tree),
      m_WoodMaterialName(RequireBranchDesc(desc).woodMaterial),
      m_LeafMaterialName(RequireBranchDesc(desc).leafMaterial),
      m_Model(RequireBranchDesc(desc).model) {
    // Counted when made and unmade: a duplicate name makes nothing, and a
    // deferred creation may never run.
    ++Statistics().branchesTotal;
}

// Makes wood first and leaves second, because the leaf meshes are built on clusters held by the
// wood meshes. This order also gives the groups their indices, kWoodGroup 0 and kLeafGroup 1.
void tbBranch::Build() {
    Material::tbIMaterialManager* materials = Material::tbIMaterialManager::GetInstance();
    RenderState::tbIRenderStateManager* states = RenderState::tbIRenderStateManager::GetInstance();
    tbProceduralGardensManager* manager = tbProceduralGardensManager::GetInstance();
    Mesh::SubscribeShadowShaders(*this, *materials, L"Vegetation Shadow Vertex Shader");
    Material::tbIMaterial* wood = materials->FindMaterial(m_WoodMaterialName);
    // Without its wood material the branch gets no groups and no entries. CollectVisibleInstance
    // tests for a missing main entry for this reason.
    if (wood == nullptr) {
        return;
    }
    dynamic_cast<tbIProcess*>(wood)->RegisterEvents(this);

    // Subscribes three handlers per group on both passes, in this order: choose the group's
    // states, apply them through the state manager, then draw. Drawing has to come last, or a
    // group would be drawn with the states left by the one before.
    const auto stateChain = [&](int (tbBranch::*apply)(std::uintptr_t), std::uintptr_t group) {
        Mesh::SubscribeOnEach(*this, {Events::kRender, Events::kShadowCasterPass}, MakeDelegate(this, apply),
                              this, 0);
        Mesh::SubscribeOnEach(*this, {Events::kRender, Events::kShadowCasterPass},
                              MakeDelegate(states, &RenderState::tbIRenderStateManager::ApplyStates),
                              dynamic_cast<tbIProcess*>(states), 0);
        RegisterRenderEvents(this, group);
    };

    tbBranchPartDesc woodPart;
    woodPart.name = GetName();
    woodPart.tree = m_Tree;
    woodPart.model = m_Model;
    std::vector<tbMeshDataBranch*> woodLevels;
    auto woodGroup = std::make_unique<tbBranchGroup>(wood, m_Model);
    // Level 2 of a branch named Oak, for example, is created as "Oak2 MD" with distance 400.
    for (int level = 1; level <= 3; ++level) {
        auto* data = dynamic_cast<tbMeshDataBranch*>(
            manager->CreateMeshDataBranch(fmt::format(L"{}{} MD", GetName(), level), {woodPart},
                                          static_cast<float>(level), kLevelDistances[level - 1], 0, nullptr));
        woodLevels.push_back(data);
        woodGroup->AddWood(data);
    }
    stateChain(&tbBranch::ApplyWoodStates, kWoodGroup);
    m_Groups.push_back(std::move(woodGroup));

    if (!m_LeafMaterialName.empty()) {
        Mesh::SubscribeShadowShaders(*this, *materials, L"Vegetation Billboard Shadow Vertex Shader");
        Material::tbIMaterial* leaves = materials->FindMaterial(m_LeafMaterialName);
        if (leaves == nullptr) {
            return;
        }
        dynamic_cast<tbIProcess*>(leaves)->RegisterEvents(this);
        auto leafGroup = std::make_unique<tbBranchGroup>(leaves, m_Model);
        std::vector<tbMeshDataLeaf*> leafLevels;
        for (int level = 1; level <= 3; ++level) {
            tbLeafPartDesc leafPart;
            leafPart.name = GetName();
            leafPart.tree = m_Tree;
            leafPart.model = m_Model;
            // This is a pointer into the wood mesh of the same level, not a copy, so that mesh
            // must exist before the leaves are made and stay alive while they use it.
            leafPart.clusters = &woodLevels[static_cast<std::size_t>(level - 1)]->GetPartLeafClusters(0);
            auto* data = dynamic_cast<tbMeshDataLeaf*>(manager->CreateMeshDataLeaf(
                fmt::format(L"{}{} MD", GetName(), level), {leafPart}, static_cast<float>(level),
                kLevelDistances[level - 1], 0, nullptr));
            leafLevels.push_back(data);
            leafGroup->AddLeaves(data);
        }
        // The box of the first leaf level is given to every wood level, so all three work with the
        // same leaf extent whatever their own detail.
        for (tbMeshDataBranch* data : woodLevels) {
            data->SetLeafBox(leafLevels.front()->GetBoundingBox());
        }
        // Clusters are scaled before the leaves of that level are rebuilt, because the leaf mesh
        // reads them through the pointer set above; the other order would build leaves from
        // unscaled clusters.
        for (std::size_t level = 0; level < woodLevels.size(); ++level) {
            for (int part = 0; part < woodLevels[level]->GetPartCount(); ++part) {
                woodLevels[level]->ScaleLeafClusters(part);
            }
            leafLevels[level]->RebuildIfReady();
        }
        stateChain(&tbBranch::ApplyLeafStates, kLeafGroup);
        m_Groups.push_back(std::move(leafGroup));
    }

    const float now = ::Tamber::Tamber::GetInstance()->GetTime();
    // One entry per pass, both made on the manager. The main one is activated by
    // CollectVisibleInstance when there is something to draw. Both pointers are kept because the
    // destructor has to destroy them.
    m_MainEntry = manager->CreateEntry(Events::kRender, MakeDelegate(this, &tbBranch::RenderVisible), this, 0,
                                       0.0f, now, kAppend, 0);
    m_ShadowEntry =
        manager->CreateEntry(Events::kShadowCasterPass, MakeDelegate(this, &tbBranch::RenderShadowVisible),
                             this, 0, 0.0f, now, kAppend, 0);
    // Puts the subscriptions queued above into effect before the imposter is created from this
    // branch.
    Fire(Events::kApplyQueued);
    // Only this tree gets an imposter. For every other branch m_Imposter stays null and
    // RenderGroup draws the mesh at any distance.
    if (GetName() == L"LargeTree2") {
        m_Imposter = tbIMeshManager::GetInstance()->CreateImposter(GetName() + L" Imposter", this,
                                                                   kImposterFrames, m_ImposterSize);
    }
}

// Shutdown is fired while the groups and instances still exist. The entries go next, since their
// delegates point at this object, then the imposter and the mesh data, and the instances last.
tbBranch::~tbBranch() {
    Fire(Events::kShutdown);
    tbProceduralGardensManager* manager = tbProceduralGardensManager::GetInstance();
    for (tbIEventEntry* entry : {m_MainEntry, m_ShadowEntry}) {
        if (entry != nullptr) {
            manager->DestroyEntry(entry);
        }
    }
    if (m_Imposter != nullptr) {
        tbIMeshManager::GetInstance()->DeleteBillboard(m_Imposter, 0);
    }
    for (const std::unique_ptr<tbBranchGroup>& group : m_Groups) {
        const auto* first = dynamic_cast<const tbIProcess*>(group->GetMeshData());
        // Mesh data that belongs to a different context is left in place. The first level decides
        // for the whole group.
        if (first == nullptr || first->GetContext() != GetContext()) {
            continue;
        }
        for (int level = 0; level < group->GetLevelCount(); ++level) {
            tbIMeshData* data = group->GetLODMeshData(level);
            if (group->IsWood()) {
                manager->DeleteMeshDataBranch(dynamic_cast<tbIMeshDataBranch*>(data), 0);
            } else {
                manager->DeleteMeshDataLeaf(dynamic_cast<tbIMeshDataLeaf*>(data), 0);
            }
        }
    }
    m_Groups.clear();
    --Statistics().branchesTotal;
    // Takes off the instances still held; those removed through DeleteInstance were already
    // subtracted there.
    Statistics().branchInstancesTotal -= static_cast<std::int32_t>(m_Instances.size());
    m_Instances.clear();
}

// Searches in order of creation and returns the first match, or null if there is none. Names are
// not checked for duplicates in CreateInstance.
tbInstance* tbBranch::FindInstance(std::wstring_view name) const {
    for (const std::unique_ptr<tbInstance>& instance : m_Instances) {
        if (instance->GetName() == name) {
            return instance.get();
        }
    }
    return nullptr;
}

// The index must be below the number of instances; it is not checked here.
tbInstance* tbBranch::GetInstance(int index) const {
    return m_Instances[static_cast<std::size_t>(index)].get();
}

tbInstance* tbBranch::CreateInstance(std::wstring_view name, const pm::Vec3& position, const pm::Vec3& scale,
                                     const pm::Vec3& rotation, int count) {
    ++Statistics().branchInstancesTotal;
    auto owned = std::make_unique<tbInstance>(rotation, std::wstring(name), position, scale, 1);
    tbInstance* instance = owned.get();
    if (m_Imposter != nullptr) {
        // The imposter's own instance is kept as this instance's reference. DeleteInstance and
        // QueueImposter cast it back to tbInstance, so nothing of another type may be stored
        // there.
        instance->SetReference(m_Imposter->CreateInstance(name, position, scale, rotation, 0));
    }
    m_Instances.push_back(std::move(owned));
    // The instance's address travels as the event argument, and CollectVisibleInstance turns it
    // back into a pointer. The unique_ptr keeps that address stable when m_Instances grows.
    instance->Subscribe(Events::kRender, MakeDelegate(this, &tbBranch::CollectVisibleInstance), this,
                        reinterpret_cast<std::uintptr_t>(instance));
    instance->Fire(Events::kApplyQueued);
    for (std::size_t g = 0; g < m_Groups.size(); ++g) {
        const tbIMeshData* data = m_Groups[g]->GetMeshData();
        // A group is created even when there is no mesh data, so group g of the instance always
        // matches m_Groups[g], which RenderGroup relies on.
        tbGroup* group = instance->CreateGroup(fmt::format(L"{} Group {}", name, g));
        if (data != nullptr) {
            Mesh::AddPartElements(*instance, *group, *data, scale, count);
        }
    }
    // Computed after all parts are added, because the box depends on them. RenderGroup measures
    // distance from the middle of this box.
    instance->ComputeBoundingBox();
    instance->ComputeCenter();
    return instance;
}

// Removes the instance from everything that refers to it before destroying it. An instance this
// branch does not hold is a fatal error.
int tbBranch::DeleteInstance(tbInstance* instance) {
    const auto found =
        std::find_if(m_Instances.begin(), m_Instances.end(),
                     [instance](const std::unique_ptr<tbInstance>& held) { return held.get() == instance; });
    if (found == m_Instances.end()) {
        ShowFatalError(L"Unable to find instance to delete");
    }
    --Statistics().branchInstancesTotal;
    // Collected this frame and drawn later: it must not be drawn once gone.
    m_Visible.Remove(instance);
    if (m_Imposter != nullptr && instance->GetReference() != nullptr) {
        m_Imposter->DeleteInstance(static_cast<tbInstance*>(instance->GetReference()));
    }
    // Erasing destroys the instance, so this comes after every step that still reads the pointer.
    m_Instances.erase(found);
    return 1;
}

int tbBranch::SetDrawDistance(float distance) {
    m_DrawDistance = distance;
    return 1;
}

int tbBranch::RegisterRenderEvents(tbIEventManager* eventManager, std::uintptr_t group) {
    // The group index is passed as the event argument and comes back to RenderGroup as the group
    // to draw.
    Mesh::SubscribeOnEach(*eventManager, {Events::kRender, Events::kShadowCasterPass},
                          MakeDelegate(this, &tbBranch::RenderGroup), this, group);
    return 1;
}

// Runs for an instance when its render event fires. Nothing is drawn here: the instance is only
// collected, and drawing waits for the main entry, so that all visible copies can share batches.
int tbBranch::CollectVisibleInstance(std::uintptr_t argument) {
    auto* instance = reinterpret_cast<tbInstance*>(argument);
    if (m_MainEntry == nullptr || Mesh::BeyondDrawDistance(*instance, m_DrawDistance)) {
        return 1;
    }
    if (m_Visible.Push(instance)) {
        tbProceduralGardensManager* manager = tbProceduralGardensManager::GetInstance();
        // The start time is set to the current time before activation so that the entry is due at
        // once, and the fire on the manager puts the queued activation into effect.
        m_MainEntry->SetStartTime(::Tamber::Tamber::GetInstance()->GetTime());
        manager->ActivateEntry(m_MainEntry);
        manager->Fire(Events::kApplyQueued);
    }
    return 1;
}

// Fires one pass with the camera's far plane stretched to the draw distance when it is shorter.
// With a far plane of 1500 and a draw distance of 2000, it is 2000 during the fire and 1500 again
// afterwards. A far plane that already reaches far enough is left alone, as is a missing camera.
int tbBranch::RenderPass(std::uint32_t mask) {
    tbICamera* camera = tbICameraManager::GetInstance()->GetActiveCamera();
    const float farPlane = camera != nullptr ? camera->GetFarPlane() : 0.0f;
    const bool raise = camera != nullptr && farPlane < m_DrawDistance;
    if (raise) {
        camera->SetFarPlane(m_DrawDistance);
    }
    Fire(mask);
    if (raise) {
        camera->SetFarPlane(farPlane);
    }
    return 1;
}

int tbBranch::RenderVisible(std::uintptr_t) {
    RenderPass(Events::kRender);
    // Cleared only after drawing, so that each frame collects anew. The shadow pass reads the same
    // list but leaves it untouched.
    m_Visible.Clear();
    return 1;
}

int tbBranch::RenderShadowVisible(std::uintptr_t) {
    return RenderPass(Events::kShadowCasterPass);
}

int tbBranch::ApplyWoodStates(std::uintptr_t) {
    RenderState::tbIRenderStateManager::GetInstance()->SetCullMode(CullMode());
    return 1;
}

int tbBranch::ApplyLeafStates(std::uintptr_t) {
    RenderState::tbIRenderStateManager* states = RenderState::tbIRenderStateManager::GetInstance();
    states->SetCullMode(CullMode());
    // Fog is switched on only for draw distances below 10000. ApplyWoodStates does not touch this
    // setting.
    states->SetFogEnable(m_DrawDistance < kFogDistance ? 1 : 0);
    return 1;
}

// Picks the last level whose start distance has been reached. With starts at 0, 400 and 800, a
// distance of 399 gives level 0, 400 gives 1 and 1000 gives 2. The walk stops at the first level
// that is too far, so levels must be added in rising order of distance.
int tbBranch::ChooseLevel(int group, float distance) const {
    const tbBranchGroup& chosen = *m_Groups[static_cast<std::size_t>(group)];
    const int levels = chosen.GetLevelCount();
    // Tested before the pass check, so the leaves of this tree keep full detail in shadow and
    // imposter passes too.
    if (group == kLeafGroup && GetName() == L"PerimeterTree") {
        return 0;
    }
    if (ShadowOrImposterPass()) {
        // These passes take the last level regardless of distance.
        return levels - 1;
    }
    int level = 0;
    while (level + 1 < levels && chosen.GetLodDistance(level + 1) <= distance) {
        ++level;
    }
    return level;
}

// Fits the imposter to the instance just before queueing it. An imposter size of 10 by 20 with
// scale 1.5 becomes 15 by 30, and a box from y = 0 to 30 puts its centre at height 15. X and z
// come from the instance's position. An instance without an imposter is skipped.
void tbBranch::QueueImposter(tbInstance& instance) const {
    auto* imposter = static_cast<tbInstance*>(instance.GetReference());
    if (imposter == nullptr) {
        return;
    }
    const pm::Vec3& scale = instance.GetScale();
    const pm::Box& box = instance.GetBoundingBox();
    imposter->SetScale({m_ImposterSize.x * scale.x, m_ImposterSize.y * scale.y, scale.z});
    imposter->SetPosition(
        {instance.GetPosition().x, (box.min.y + box.max.y) * 0.5f, instance.GetPosition().z});
    m_Imposter->QueueInstance(reinterpret_cast<std::uintptr_t>(imposter));
}

// Draws one group in two stages: the visible instances are first sorted into levels, then each
// level in use is prepared once and its instances are drawn.
int tbBranch::RenderGroup(std::uintptr_t argument) {
    const auto g = static_cast<int>(argument);
    if (g < 0 || g >= static_cast<int>(m_Groups.size())) {
        return 1;
    }
    const tbBranchGroup& group = *m_Groups[static_cast<std::size_t>(g)];
    // Hides only the wood; the leaf group of the same model is still drawn.
    if (g == kWoodGroup && m_Model != nullptr && m_Model->hideWood != 0) {
        return 1;
    }
    const tbICamera* camera = tbICameraManager::GetInstance()->GetActiveCamera();
    // Without an active camera, distances are measured from the origin.
    const pm::Vec3 eye = camera != nullptr ? camera->GetPosition() : pm::Vec3{};
    const bool special = ShadowOrImposterPass();
    std::vector<std::vector<tbInstance*>> byLevel(static_cast<std::size_t>(group.GetLevelCount()));
    for (tbInstance* instance : m_Visible.Instances()) {
        if (instance->GetEnabled() == 0) {
            continue;
        }
        const pm::Box& box = instance->GetBoundingBox();
        const float distance = pm::Length(eye - (box.min + box.max) * 0.5f);
        const int level = ChooseLevel(g, distance);
        if (group.GetLODMeshData(level)->IsDrawable() == 0) {
            continue;
        }
        // At 1500 only the mesh is drawn, at 1605 both, at 1700 only the imposter. In shadow and
        // imposter passes the mesh is used at any distance, so an imposter is never queued while
        // one is being rendered.
        if (distance > kImposterFrom && m_Imposter != nullptr && !special) {
            QueueImposter(*instance);
        }
        if (distance <= kMeshUntil || m_Imposter == nullptr || special) {
            byLevel[static_cast<std::size_t>(level)].push_back(instance);
        }
    }
    const bool shadow = ::Tamber::Tamber::GetInstance()->GetShadowFlag() != 0;
    tbProceduralGardensStatistics& statistics = Statistics();
    for (int level = 0; level < group.GetLevelCount(); ++level) {
        const std::vector<tbInstance*>& instances = byLevel[static_cast<std::size_t>(level)];
        // Levels nobody uses are skipped before PrepareLevel, which saves animating or rebuilding
        // meshes that would not be drawn.
        if (instances.empty()) {
            continue;
        }
        group.PrepareLevel(level);
        const tbIMeshData& data = *group.GetLODMeshData(level);
        for (tbInstance* instance : instances) {
            ++statistics.branchesRendered;
            // In a shadow pass wood adds to branchesRendered but stops here, so only the leaves go
            // on to be drawn in batches.
            if (shadow && g == kWoodGroup) {
                continue;
            }
            ++statistics.branchInstancesRendered;
            // Uses the same index as m_Groups, as set up in CreateInstance. An instance without
            // that group draws nothing.
            const tbGroup* elements = instance->GetGroup(g);
            if (elements == nullptr) {
                continue;
            }
            // The first callback supplies the vertex and triangle counts of a part, from which the
            // batches are formed; the second draws each finished batch and counts it. One batch
            // can hold several copies, so the number of render calls can be lower than the number
            // of parts.
            DrawTreeBatches(
                *elements, data.GetPartCount(), data.GetBatchCopies(),
                [&data](int part, int& vertices, int& triangles) {
                    vertices = data.GetPartVertexCount(part);
                    triangles = data.GetPartTriangleCount(part, 0);
                },
                [&](const tbTreeBatch& batch) {
                    DrawBatch(batch);
                    ++statistics.branchRenderCalls;
                    statistics.branchTrianglesRendered += batch.triangles;
                });
        }
    }
    return 1;
}

}  // namespace Tamber::ProceduralGardens
