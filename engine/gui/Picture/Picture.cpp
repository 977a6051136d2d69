/*
 * Queues textured quads as their instances ask to be rendered and draws them later in batches.
 * CreateInstance ties an instance's render event to OnInstanceRender, which puts it in the current
 * eye's queue and activates that eye's entry in the GUI manager. When the entry runs, OnPostRender
 * fires the picture's own render event; the handlers subscribed in Setup set the states, and
 * RenderGroup packs the queued elements into m_Batch for the platform class to draw. The queues
 * hold bare pointers to instances owned by m_Instances, so deletion must clear both.
 */
#include "engine/gui/Picture/Picture.h"

#include <algorithm>
#include <cmath>

#include <fmt/xchar.h>

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/ICameraManager.h"
#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Helpers/FatalError.h"
#include "engine/core/Node/RequireDesc.h"
#include "engine/core/Root/Tamber.h"
#include "engine/gui/GUIManager/GUIManager.h"
#include "engine/gui/Picture/PictureDesc.h"
#include "engine/material/Material/IMaterial.h"
#include "engine/material/MaterialManager/IMaterialManager.h"
#include "engine/mesh/BillboardMeshData/IBillboardMeshData.h"
#include "engine/mesh/MeshData/MeshGroupRelease.h"
#include "engine/mesh/MeshData/PartElements.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "engine/renderstate/RenderStateManager/IRenderStateManager.h"
#include "platform/math/Math.h"

namespace Tamber::GUI {

namespace pm = platform::math;

namespace {

// Where a free pooled element is parked: pictures do not draw it.
constexpr float kParkedHeight = -100000.0f;
// Must not exceed the length of the arrays in tbBatch, since RenderGroup fills a slot before it
// compares the count with this limit.
constexpr int kBatchSlots = 10;
constexpr float kDesignWidth = 1280.0f;
constexpr float kDesignHeight = 1024.0f;

// The result may be null; the callers test it before use.
tbICamera* ActiveCamera() {
    return tbICameraManager::GetInstance()->GetActiveCamera();
}

// The screen-space program does not read it; kept as the world programs
// take it, the wind slot of a depth.
float WindSlot(float z) {
    // Half the depth, wrapped at 18 and cut to a whole number: z = 7 gives 3, and z = 40 gives 20,
    // which wraps to 2.
    const float slot = std::trunc(std::fmod(std::fabs(z) * 0.5f, 18.0f));
    return slot < 0.0f || slot > 17.0f ? 0.0f : slot;
}

}  // namespace

// Defined here because converting the billboard pointer to its base needs the full type, which the
// header only declares.
tbIMeshData* tbPicture::tbMeshGroup::GetMeshData() const {
    return m_Data;
}

tbPicture::tbPicture(const tbIParameters* desc)
    : tbPicture(RequireDesc<tbDescPicture>(desc, L"Picture constructor error")) {}

tbPicture::tbPicture(const tbDescPicture& desc)
    : tbProcess(&desc),
      m_MaterialName(desc.materialName),
      m_Statistics(tbGUIManager::GetInstance()->GetStatistics()) {
    Setup();
}

tbPicture::~tbPicture() {
    // The platform subclass is already destroyed by now, so code run from here cannot reach its
    // DrawBatch.
    ReleaseResources();
}

void tbPicture::Setup() {
    Material::tbIMaterial* material =
        Material::tbIMaterialManager::GetInstance()->FindMaterial(m_MaterialName);
    // Leaving early keeps m_Groups empty and both post-render entries null; OnInstanceRender tests
    // the entry to know that there is nothing to draw.
    if (material == nullptr) {
        return;
    }
    dynamic_cast<tbIProcess*>(material)->RegisterEvents(this);
    tbIBillboardMeshData* data =
        tbIMeshManager::GetInstance()->CreateBillboardMeshData(GetName() + L" MD", 1, nullptr, 0, nullptr);
    dynamic_cast<tbIProcess*>(data)->RegisterEvents(this);
    // Subscribed in the order the pass needs: the states are set, then applied, and only then does
    // RenderGroup draw.
    Subscribe(Events::kRender, MakeDelegate(this, &tbPicture::SetRenderStates), this);
    Subscribe(Events::kRender,
              MakeDelegate(RenderState::tbIRenderStateManager::GetInstance(),
                           &RenderState::tbIRenderStateManager::ApplyStates),
              this);
    SubscribeRender(this, 0);
    m_Groups.push_back(std::make_unique<tbMeshGroup>(material, data));

    tbGUIManager* gui = tbGUIManager::GetInstance();
    const float now = Tamber::GetInstance()->GetTime();
    // The index is the same as in m_Queue and m_Queued: 0 for the normal pass, 1 for the second
    // eye. Both entries call OnPostRender, which finds its eye through CurrentQueue.
    const std::uint32_t passes[2] = {Events::kAfterRender, Events::kAfterRenderSecondEye};
    for (int e = 0; e < 2; ++e) {
        m_PostRenderEntry[e] = gui->CreateEntry(passes[e], MakeDelegate(this, &tbPicture::OnPostRender), this,
                                                0, 0.0f, now, kAppend, 0);
    }
    Fire(Events::kApplyQueued);
}

void tbPicture::ReleaseResources() {
    Fire(Events::kShutdown);
    Mesh::ReleaseGroups(m_Groups, GetContext(), tbIMeshManager::PeekInstance(),
                        &tbIMeshManager::DeleteBillboardMeshData);
    // Must come before m_Instances is cleared, or the size subtracted would be 0.
    m_Statistics->pictureInstances -= static_cast<std::int32_t>(m_Instances.size());
    // The queues go first because they point at the instances destroyed next.
    m_Queue[0].clear();
    m_Queue[1].clear();
    m_Instances.clear();
    // The manager may already be gone, in which case there is no one to hand the entries back to.
    if (tbGUIManager* gui = tbGUIManager::PeekInstance()) {
        for (tbIEventEntry*& entry : m_PostRenderEntry) {
            gui->DestroyEntry(entry);
            entry = nullptr;
        }
    }
}

tbInstance* tbPicture::FindInstance(std::wstring_view name) const {
    // Names are not checked for duplicates on creation; the oldest instance with the name is the
    // one found.
    for (const auto& instance : m_Instances) {
        if (instance->GetName() == name) {
            return instance.get();
        }
    }
    return nullptr;
}

tbInstance* tbPicture::GetInstance(int index) const {
    // The index must lie within 0 to GetInstanceCount() - 1. Deleting an instance moves the later
    // ones down by one.
    return m_Instances[static_cast<std::size_t>(index)].get();
}

tbInstance* tbPicture::CreateInstance(std::wstring_view name, const pm::Vec3& position, const pm::Vec3& scale,
                                      const pm::Vec3& rotation, int elementCount) {
    ++m_Statistics->pictureInstances;
    const Tamber* root = Tamber::GetInstance();
    const auto width = static_cast<float>(root->GetScreenWidth());
    const auto height = static_cast<float>(root->GetScreenHeight());
    // Scaled once, with the screen size at creation: on a 1920 x 1080 screen the design point
    // (640, 512) becomes (960, 540).
    const pm::Vec3 pixels{position.x * width / kDesignWidth, position.y * height / kDesignHeight, 1.0f};
    const pm::Vec3 size{scale.x * width / kDesignWidth, scale.y * height / kDesignHeight, 1.0f};
    m_Instances.push_back(std::make_unique<tbInstance>(rotation, std::wstring(name), pixels, size, 1));
    tbInstance* instance = m_Instances.back().get();
    // The instance's address travels as the event argument. It stays valid when m_Instances grows,
    // because the vector moves only the owning pointers.
    instance->Subscribe(Events::kRender, MakeDelegate(this, &tbPicture::OnInstanceRender), this,
                        reinterpret_cast<std::uintptr_t>(instance));
    instance->Fire(Events::kApplyQueued);
    for (std::size_t g = 0; g < m_Groups.size(); ++g) {
        tbGroup* group = instance->CreateGroup(fmt::format(L"{} Group {}", name, g));
        Mesh::AddPartElements(*instance, *group, *m_Groups[g]->GetMeshData(), size, elementCount);
    }
    // The box and centre are computed after the groups have received their elements.
    instance->ComputeBoundingBox();
    instance->ComputeCenter();
    return instance;
}

int tbPicture::DeleteInstance(tbInstance* instance) {
    const auto found = std::find_if(m_Instances.begin(), m_Instances.end(),
                                    [instance](const auto& owned) { return owned.get() == instance; });
    if (found == m_Instances.end()) {
        // The lines below use the iterator unchecked, so they rely on this call not returning.
        ShowFatalError(L"Unable to find instance to delete");
    }
    // A queue holds its instances until its eye's pass: one deleted before
    // must not be drawn there.
    for (std::vector<tbInstance*>& queue : m_Queue) {
        // An instance rendered twice for one eye is queued twice, so every occurrence is removed.
        // m_Queued stays set: the pass already activated still runs and resets it.
        queue.erase(std::remove(queue.begin(), queue.end(), instance), queue.end());
    }
    --m_Statistics->pictureInstances;
    m_Instances.erase(found);
    return 1;
}

int tbPicture::SetDrawDistance(float distance) {
    // A distance of 0 turns the distance test in OnInstanceRender off.
    m_DrawDistance = distance;
    return 1;
}

tbIMeshGroup* tbPicture::GetMeshGroup(int index) const {
    return m_Groups[static_cast<std::size_t>(index)].get();
}

int tbPicture::SubscribeRender(tbIEventManager* eventManager, int group) {
    eventManager->Subscribe(Events::kRender, MakeDelegate(this, &tbPicture::RenderGroup), this,
                            static_cast<std::uintptr_t>(group));
    return 1;
}

int tbPicture::CurrentQueue() {
    return QueueIndex(Tamber::GetInstance()->GetStereoEye());
}

int tbPicture::OnInstanceRender(std::uintptr_t argument) {
    auto* instance = reinterpret_cast<tbInstance*>(argument);
    if (m_PostRenderEntry[0] == nullptr) {
        return 1;
    }
    const tbICamera* camera = ActiveCamera();
    const tbGroup* group = instance->GetGroup(0);
    // An instance without elements has no position to measure and is queued regardless. At exactly
    // the draw distance it is still queued.
    if (m_DrawDistance != 0.0f && camera != nullptr && group != nullptr && group->GetElementCount() > 0) {
        const float distance = pm::Length(group->GetElement(0)->GetWorldPosition() - camera->GetPosition());
        if (distance > m_DrawDistance) {
            return 1;
        }
    }
    const int e = CurrentQueue();
    m_Queue[e].push_back(instance);
    // Only the first instance queued for an eye activates the entry; the others join the pass
    // already requested.
    if (m_Queued[e]) {
        return 1;
    }
    m_Queued[e] = true;
    tbGUIManager* gui = tbGUIManager::GetInstance();
    m_PostRenderEntry[e]->SetStartTime(Tamber::GetInstance()->GetTime());
    gui->ActivateEntry(m_PostRenderEntry[e]);
    gui->Fire(Events::kApplyQueued);
    return 1;
}

int tbPicture::OnPostRender(std::uintptr_t) {
    tbICamera* camera = ActiveCamera();
    const float farPlane = camera != nullptr ? camera->GetFarPlane() : 0.0f;
    // With a far plane of 500 and a draw distance of 800, the pass runs at 800 and the camera gets
    // its 500 back afterwards. Otherwise, quads that passed the distance test could be cut off by
    // the far plane.
    const bool widened = camera != nullptr && farPlane < m_DrawDistance;
    if (widened) {
        camera->SetFarPlane(m_DrawDistance);
    }
    Fire(Events::kRender);
    const int e = CurrentQueue();
    // Emptied only after the event, since RenderGroup reads this queue. Resetting the flag lets
    // the next queued instance activate the entry again.
    m_Queue[e].clear();
    m_Queued[e] = false;
    if (widened) {
        camera->SetFarPlane(farPlane);
    }
    return 1;
}

int tbPicture::SetRenderStates(std::uintptr_t) {
    RenderState::tbIRenderStateManager* states = RenderState::tbIRenderStateManager::GetInstance();
    // These calls only take part in the pass together with ApplyStates, which Setup subscribes
    // right after this handler.
    states->SetCullMode(2);
    states->SetFogEnable(0);
    return 1;
}

int tbPicture::RenderGroup(std::uintptr_t argument) {
    const auto g = static_cast<int>(argument);
    tbIMeshData* data = m_Groups[static_cast<std::size_t>(g)]->GetMeshData();
    if (data->IsDrawable() == 0) {
        return 1;
    }
    ++m_Statistics->picturesRendered;
    const int parts = data->GetPartCount();
    // The number of elements the mesh data holds geometry for: its copies times the parts in each
    // copy.
    const int batchEnd = data->GetBatchCopies() * parts;
    for (tbInstance* instance : m_Queue[CurrentQueue()]) {
        if (instance->GetEnabled() == 0) {
            continue;
        }
        ++m_Statistics->pictureInstancesRendered;
        // Batches do not span instances, because DrawBatch receives a single one; offsets and
        // counts start from zero again.
        m_Batch = {};
        int running = 0;
        const tbGroup* group = instance->GetGroup(g);
        for (int k = 0; group != nullptr && k < group->GetElementCount(); ++k) {
            const tbElement* element = group->GetElement(k);
            // The height is compared exactly, so only an element parked at precisely kParkedHeight
            // is left out.
            if (element->GetEnabled() == 0 || element->GetWorldPosition().y == kParkedHeight) {
                // With several parts a gap would move every later element
                // onto the wrong part.
                if (parts > 1) {
                    break;
                }
                continue;
            }
            const pm::Vec3& position = element->GetWorldPosition();
            const pm::Vec3& scale = element->GetScale();
            const auto n = static_cast<std::size_t>(m_Batch.count);
            m_Batch.positions[n] = {position.x, position.y, position.z, WindSlot(position.z)};
            m_Batch.scales[n] = {scale.x, scale.y, 1.0f, 1.0f};
            // Param4 goes before Param3 to match the slot order of tbBatch: offsets, transparency,
            // scale.
            m_Batch.textures[n] = {element->GetParam1(), element->GetParam2(), element->GetParam4(),
                                   element->GetParam3()};
            ++m_Batch.count;
            ++running;
            // Counts across flushes, so parts keep alternating: with 2 parts, the first three
            // drawn elements use parts 0, 1 and 0.
            const int part = (running - 1) % parts;
            m_Batch.vertices += data->GetPartVertexCount(part);
            m_Batch.triangles += data->GetPartTriangleCount(part, 0);
            // Flushes when the constant slots or the copies run out. With both at 10, an instance
            // of 23 elements draws 10 and 10 here and the last 3 after the loop.
            if (m_Batch.count != kBatchSlots && m_Batch.count != batchEnd) {
                continue;
            }
            Flush(data, instance);
            // Using up the copies rewinds to the start of the geometry. A batch stopped by the
            // slot limit instead makes the next one begin after what it drew: 40 vertices and 20
            // triangles move minVertex by 40 and startIndex by 60. This needs the totals before
            // they are zeroed below.
            if (m_Batch.count == batchEnd) {
                m_Batch.startIndex = 0;
                m_Batch.minVertex = 0;
            } else {
                m_Batch.minVertex += m_Batch.vertices;
                m_Batch.startIndex += 3 * m_Batch.triangles;
            }
            m_Batch.count = 0;
            m_Batch.vertices = 0;
            m_Batch.triangles = 0;
        }
        // Draws the partly filled last batch; its offsets need no update, as the next instance
        // resets the batch.
        if (m_Batch.count != 0) {
            Flush(data, instance);
        }
    }
    return 1;
}

void tbPicture::Flush(tbIMeshData* data, tbInstance* instance) {
    // Counted per draw call, so an instance drawn for both eyes adds its triangles twice.
    m_Statistics->pictureTrianglesRendered += m_Batch.triangles;
    ++m_Statistics->pictureRenderCalls;
    DrawBatch(data, instance);
}

}  // namespace Tamber::GUI
