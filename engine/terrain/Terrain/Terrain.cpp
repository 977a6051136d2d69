/*
 * Turns a terrain into one cullable instance per mesh patch and draws the patches whose instances
 * fired a render event. That event lands in CollectVisibleInstance, which lists the instance and
 * schedules RenderVisible on the terrain manager; RenderVisible fires the terrain's own render
 * event, and RenderGroup then issues the patch draws. These steps share the visible list and the
 * scheduled flag, which are reset together after the main draw. Picks and height queries bypass
 * the list and ask the groups' mesh data in turn. Groups must be added before CreateInstance,
 * which makes nothing without them.
 */
#include "engine/terrain/Terrain/Terrain.h"

#include <fmt/xchar.h>

#include <algorithm>
#include <charconv>

#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/Helpers/FatalError.h"
#include "engine/core/Root/Tamber.h"
#include "engine/renderstate/RenderStateManager/IRenderStateManager.h"
#include "engine/terrain/Terrain/TerrainDesc.h"
#include "engine/terrain/TerrainManager/TerrainManager.h"
#include "engine/terrain/TerrainMeshData/TerrainMeshDataPlatform.h"
#include "platform/math/Vector.h"
#include "platform/os/Text.h"

namespace Tamber::Terrain {

namespace pm = platform::math;

namespace {

const tbDescTerrain& RequireDesc(const tbIParameters* desc) {
    const auto* record = dynamic_cast<const tbDescTerrain*>(desc);
    if (record == nullptr) {
        ShowFatalError(L"Terrain constructor error");
    }
    return *record;
}

// Elements parked out of sight by their owners are not drawn.
constexpr float kParkedHeight = -100000.0f;
// The most world matrices one draw takes.
constexpr int kBatchLimit = 14;

tbInstance* AsInstance(std::uintptr_t argument) {
    return reinterpret_cast<tbInstance*>(argument);
}

// The patch an instance stands for: its name, the patch number in decimal.
int PatchOf(const tbInstance& instance) {
    // CreateInstance names each instance with its patch number, so "12" gives patch 12; a name
    // that does not start with a number leaves 0.
    const std::string name = platform::os::ToUtf8(instance.GetName());
    int patch = 0;
    std::from_chars(name.data(), name.data() + name.size(), patch);
    return patch;
}

}  // namespace

tbITerrainMeshData* tbTerrain::tbTerrainGroup::GetMeshData() const {
    return m_MeshData;
}

// The descriptor is checked in the initialiser list, so a wrong kind is reported before tbProcess
// receives it. Only names are copied here; groups arrive later through AddGroup.
tbTerrain::tbTerrain(const tbIParameters* desc) : tbProcess(&RequireDesc(desc)) {
    const tbDescTerrain& record = RequireDesc(desc);
    m_HeightMap = record.heightMap;
    m_Material = record.material;
    m_SecondMap = record.secondMap;
    m_ThirdMap = record.thirdMap;
}

tbTerrain::~tbTerrain() {
    // Fired first, while the groups and instances still exist for the handlers.
    Fire(Events::kShutdown);
    m_Groups.clear();
    if (tbTerrainStatistics* statistics = TerrainStatistics()) {
        statistics->instancesTotal -= static_cast<int>(m_Instances.size());
    }
    m_Instances.clear();
    if (tbTerrainManager* manager = tbTerrainManager::PeekInstance()) {
        manager->DestroyEntry(m_ReflectionEntry);
        manager->DestroyEntry(m_RefractionEntry);
    }
}

// Each patch of each group gets an instance at the same position and rotation: 16 patches in one
// group give 16 instances. Pointers are appended to `instances` without clearing it; the terrain
// owns them until DeleteInstance or its own destruction.
int tbTerrain::CreateInstance(const pm::Vec3& position, const pm::Vec3& yawPitchRoll,
                              std::vector<tbInstance*>& instances) {
    for (std::size_t g = 0; g < m_Groups.size(); ++g) {
        const tbTerrainMeshDataPlatform& data = *m_Groups[g]->GetPlatformMeshData();
        for (int n = 0; n < data.GetPatchCount(); ++n) {
            if (tbTerrainStatistics* statistics = TerrainStatistics()) {
                ++statistics->instancesTotal;
            }
            auto owned = std::make_unique<tbInstance>(yawPitchRoll, std::to_wstring(n), position,
                                                      pm::Vec3{1.0f, 1.0f, 1.0f}, 1);
            tbInstance* instance = owned.get();
            m_Instances.push_back(std::move(owned));
            const auto argument = reinterpret_cast<std::uintptr_t>(instance);
            instance->Subscribe(Events::kRender, MakeDelegate(this, &tbTerrain::CollectVisibleInstance), this,
                                argument);
            instance->Subscribe(Events::kPick, MakeDelegate(this, &tbTerrain::PickInstance), this, argument);
            instance->Fire(Events::kApplyQueued);
            tbGroup* group = instance->CreateGroup(fmt::format(L"{} Group {}", n, g));
            for (int e = 0; e < data.GetPartCount(); ++e) {
                tbElement* element = group->CreateElement(fmt::format(L"{} Element {}", group->GetName(), e),
                                                          {}, {}, *data.GetPatch(n), {});
                element->ComposeTransform(instance->GetPosition(), instance->GetDirection(),
                                          instance->GetUp(), instance->GetScale(), 1);
            }
            instance->ComputeBoundingBox();
            instance->ComputeCenter();
            instances.push_back(instance);
        }
    }
    return 1;
}

int tbTerrain::DeleteInstance(tbInstance* instance) {
    const auto found =
        std::find_if(m_Instances.begin(), m_Instances.end(),
                     [instance](const std::unique_ptr<tbInstance>& held) { return held.get() == instance; });
    if (found == m_Instances.end()) {
        ShowFatalError(L"Unable to find instance to delete");
    }
    // Dropped from the visible list before it is freed; otherwise the next RenderGroup would
    // follow a dangling pointer.
    std::erase(m_Visible, instance);
    if (tbTerrainStatistics* statistics = TerrainStatistics()) {
        --statistics->instancesTotal;
    }
    m_Instances.erase(found);
    return 1;
}

tbPickResult& tbTerrain::IntersectRay(tbPickResult& result, const tbPickRay& segment) {
    result = {};
    // Counted per call: a pick that reaches five patches adds five, because each PickInstance
    // tests the whole terrain.
    if (tbTerrainStatistics* statistics = TerrainStatistics()) {
        ++statistics->raysCollided;
    }
    for (const auto& group : m_Groups) {
        group->GetMeshData()->IntersectRay(result, segment);
        if (result.hit != 0) {
            break;
        }
    }
    return result;
}

int tbTerrain::GetHeight(float& height, float& slope, float x, float z) const {
    height = 0.0f;
    for (const auto& group : m_Groups) {
        if (group->GetMeshData()->GetHeight(height, slope, x, z) == 1) {
            return 1;
        }
    }
    return 0;
}

// Gates collecting and picking through IsDrawing. Patches already listed are still drawn, since
// RenderVisible does not test the flag.
int tbTerrain::SetActive(int active) {
    m_Active = active;
    return 1;
}

// Stops at the first group whose mesh data returns 1, so later groups are not asked; 0 means none
// did, or there are no groups.
int tbTerrain::Unload() {
    for (const auto& group : m_Groups) {
        if (group->GetMeshData()->Unload() == 1) {
            return 1;
        }
    }
    return 0;
}

// The group index travels as the event argument and indexes m_Groups in RenderGroup, so that group
// must exist when the event fires.
int tbTerrain::SubscribeRender(tbIEventManager* eventManager, int group) {
    eventManager->Subscribe(Events::kRender, MakeDelegate(this, &tbTerrain::RenderGroup), this,
                            static_cast<std::uintptr_t>(group));
    return 1;
}

bool tbTerrain::IsDrawing() const {
    const tbTerrainManager* manager = tbTerrainManager::PeekInstance();
    return m_Active != 0 && manager != nullptr && manager->IsActive();
}

int tbTerrain::CollectVisibleInstance(std::uintptr_t instance) {
    if (!IsDrawing()) {
        return 1;
    }
    m_Visible.push_back(AsInstance(instance));
    // The first patch seen schedules the draw for all of them: 30 visible patches add one event
    // and 30 list entries.
    if (m_DrawScheduled != 0) {
        return 1;
    }
    m_DrawScheduled = 1;
    tbTerrainManager* manager = tbTerrainManager::GetInstance();
    const float now = Tamber::GetInstance()->GetTime();
    manager->AddEvent(Events::kRender, MakeDelegate(this, &tbTerrain::RenderVisible), this, 0, 0.0f, now,
                      kAppend, 1);
    if (!m_Groups.empty()) {
        const tbTerrainGroup& first = *m_Groups.front();
        // The entries were created with an earlier start time, so it is moved to now before they
        // are activated. They stay null until SetPassEntries is called.
        for (auto [entry, on] :
             {std::pair{m_ReflectionEntry, first.reflects}, std::pair{m_RefractionEntry, first.refracts}}) {
            if (entry != nullptr && on == 1) {
                entry->SetStartTime(now);
                manager->ActivateEntry(entry);
            }
        }
    }
    manager->Fire(Events::kApplyQueued);
    return 1;
}

int tbTerrain::RenderVisible(std::uintptr_t) {
    Fire(Events::kRender);
    const Tamber* root = Tamber::GetInstance();
    // During a water pass the list and the flag are kept; clearing them here would leave the main
    // draw with no patches.
    if (root->GetWaterPassFlagA() == 1 || root->GetWaterPassFlagB() == 1) {
        return 1;
    }
    m_Visible.clear();
    m_DrawScheduled = 0;
    return 1;
}

int tbTerrain::RenderGroup(std::uintptr_t group) {
    tbTerrainMeshDataPlatform& data = *m_Groups[group]->GetPlatformMeshData();
    if (data.IsDrawable() == 0) {
        return 1;
    }
    // The material has only requested its blending and depth states; the
    // device still holds those of whatever was drawn last.
    RenderState::tbIRenderStateManager::GetInstance()->ApplyStates(0);
    tbTerrainStatistics* statistics = TerrainStatistics();
    if (statistics != nullptr) {
        ++statistics->terrainsRendered;
    }
    // With 4 parts and 2 copies a batch is 8, so an instance's 4 elements share the one flush
    // after the loop; 10 parts and 2 copies would give 20, capped to 14.
    const int batch = std::min(kBatchLimit, data.GetPartCount() * data.GetBatchCopies());
    for (tbInstance* instance : m_Visible) {
        if (instance->GetEnabled() == 0) {
            continue;
        }
        if (statistics != nullptr) {
            ++statistics->instancesRendered;
        }
        const tbGroup* elements = instance->GetGroup(static_cast<int>(group));
        int pending = 0;
        auto flush = [&] {
            if (statistics != nullptr) {
                ++statistics->renderCalls;
            }
            const pm::Vec3 position = instance->GetPosition();
            const pm::Vec3& scale = instance->GetScale();
            data.RenderPatch(PatchOf(*instance), position.x, position.y, position.z, scale.x, scale.y,
                             scale.z);
            pending = 0;
        };
        for (int e = 0; elements != nullptr && e < elements->GetElementCount(); ++e) {
            const tbElement* element = elements->GetElement(e);
            if (element->GetEnabled() == 0 || element->GetPosition().y == kParkedHeight) {
                continue;
            }
            if (++pending == batch) {
                flush();
            }
        }
        // Draws the remainder that did not fill a batch. If every element was skipped, pending is
        // still 0 and the patch is not drawn.
        if (pending > 0) {
            flush();
        }
    }
    return 1;
}

int tbTerrain::PickInstance(std::uintptr_t) {
    if (!IsDrawing()) {
        return 1;
    }
    Tamber* root = Tamber::GetInstance();
    const tbPickRay segment = root->GetPickRay();
    tbPickResult answer;
    IntersectRay(answer, segment);
    const tbPickResult& stored = root->GetPickResult();
    if (answer.hit == 1) {
        answer.distance = pm::Length(answer.point - segment.start);
        // A hit replaces a stored 0 or 2 outright, but a stored hit only when strictly nearer:
        // against a stored 50, 30 wins while 50 and 80 are dropped. Other patches repeating the
        // same answer therefore change nothing.
        if (stored.hit != 1 || answer.distance < stored.distance) {
            root->SetPickResult(answer);
        }
    } else if (answer.hit == 2 && stored.hit == 0) {
        // A 2 is kept only when nothing is stored yet, so it cannot hide another object's hit.
        root->SetPickResult(answer);
    }
    return 1;
}

}  // namespace Tamber::Terrain
