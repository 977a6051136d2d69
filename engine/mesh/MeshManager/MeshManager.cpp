/*
 * Sets up the engine's mesh side and runs its part of the frame and the lifecycle. Set-up
 * registers the creators, the built-in shaders, the statistics page and the animation sequences;
 * after that, each pass fires one or more events which the subscribed meshes answer. Unload, reset
 * and shutdown fire their event before they delete, so the meshes are still listed when it goes
 * out. Those three and the destructor share one walk over the entity lists, which deletes either
 * at once or deferred.
 */
#include "engine/mesh/MeshManager/MeshManager.h"

#include <algorithm>
#include <array>
#include <memory>

#include "engine/core/Process/Creator.h"
#include "engine/core/Root/Tamber.h"
#include "engine/core/Statistics/IStatisticsManager.h"
#include "engine/material/MaterialManager/IMaterialManager.h"
#include "engine/mesh/Loft/LoftPlatform.h"
#include "engine/mesh/LoftMeshData/LoftMeshDataPlatform.h"
#include "engine/mesh/MeshManager/BuiltInShaders.h"
#include "engine/mesh/StaticMesh/StaticMeshPlatform.h"
#include "engine/mesh/StaticMeshData/StaticMeshDataPlatform.h"
#include "engine/mesh/TrackMesh/Track.h"

namespace Tamber::Mesh {

tbMeshManager::tbMeshManager() = default;

// The body runs before the member lists are destroyed, so the walk still finds them intact.
tbMeshManager::~tbMeshManager() {
    DeleteProcessesOfContext({}, 0);
}

int tbMeshManager::Initialize() {
    auto page = std::make_unique<tbMeshStatistics>();
    // Taken before the move on the next line, which leaves `page` null.
    m_Statistics = page.get();
    // The static member function Statistics does not hide the namespace here, because a name
    // before :: is looked up among namespaces and types only.
    Statistics::tbIStatisticsManager::GetInstance()->AddStatistics(std::move(page));
    Tamber* root = Tamber::GetInstance();
    root->RegisterCreator(L"tbStaticMesh", std::make_unique<tbProcessCreator<tbStaticMeshPlatform>>());
    root->RegisterCreator(L"tbStaticMeshData",
                          std::make_unique<tbProcessCreator<tbStaticMeshDataPlatform>>());
    RegisterBillboardCreators();
    root->RegisterCreator(L"tbLoft", std::make_unique<tbProcessCreator<tbLoftPlatform>>());
    root->RegisterCreator(L"tbLoftMeshData", std::make_unique<tbProcessCreator<tbLoftMeshDataPlatform>>());
    RegisterPrimitiveCreators();
    root->RegisterCreator(L"tbTrack", std::make_unique<tbProcessCreator<tbTrack>>());
    RegisterBonesCreators();
    FillSequenceTable();
    RegisterBuiltInShaders();
    return 1;
}

int tbMeshManager::Update(std::uintptr_t) {
    Fire(Events::kApplyQueuedAndUpdate);
    return 1;
}

int tbMeshManager::Render(std::uintptr_t) {
    // The three events go out in this order, so the second pass is not fired until kRender has
    // been fired for all meshes.
    Fire(Events::kRender);
    Fire(Events::kSecondRenderPass);
    Fire(Events::kAfterRender);
    return 1;
}

int tbMeshManager::UnloadContext() {
    Fire(Events::kUnloadContext);
    // The 1 queues the deletions, where Reset and Shutdown pass 0 and delete at once.
    DeleteProcessesOfContext(Tamber::GetInstance()->GetContext(), 1);
    return 1;
}

int tbMeshManager::Reset() {
    Fire(Events::kReset);
    DeleteProcessesOfContext({}, 0);
    Clear();
    ReleaseEvents();
    RegisterBuiltInShaders();
    return 1;
}

int tbMeshManager::RenderShadowCasters(std::uintptr_t) {
    Fire(Events::kShadowCasterPass);
    return 1;
}

int tbMeshManager::RenderReflection(std::uintptr_t) {
    Fire(Events::kWaterReflectionPass);
    return 1;
}

int tbMeshManager::RenderRefraction(std::uintptr_t) {
    Fire(Events::kWaterRefractionPass);
    return 1;
}

int tbMeshManager::Shutdown() {
    Fire(Events::kShutdown);
    DeleteProcessesOfContext({}, 0);
    return 1;
}

// Walks the entity lists only, with the animation clips before the bones; the mesh data lists are
// not touched.
void tbMeshManager::DeleteProcessesOfContext(std::wstring_view context, int deferred) {
    for (tbProcessList* list :
         {&m_StaticMeshes, &m_Billboards, &m_Lofts, &m_Primitives, &m_Tracks, &m_BonesAnimations, &m_Bones}) {
        // The loop runs over a snapshot because deleting changes the list. In the condition below,
        // the Contains test must stay in front of GetContext: a process already deleted in this
        // walk must not be dereferenced.
        for (tbIProcess* process : list->Snapshot()) {
            // A mesh deleted at once may take others of the list with it.
            if (!list->Contains(process) || (!context.empty() && process->GetContext() != context)) {
                continue;
            }
            // Only the value 1 defers; 0, 2 or -1 all end up as 0 and delete at once.
            Tamber::GetInstance()->DeleteProcess(process, deferred == 1 ? 1 : 0, list);
        }
    }
}

void tbMeshManager::RegisterBuiltInShaders() {
    Material::tbIMaterialManager* materials = Material::tbIMaterialManager::GetInstance();
    for (const tbBuiltInShader& shader : kBuiltInShaders) {
        materials->CreateShader(shader.name, shader.fileName, shader.resourceId, 0, 0, nullptr);
    }
}

// Packs the clips of all rows one after another into m_ClipIndices and gives each sequence its
// start position. If the first two rows hold 2 and 3 clips, their sequences start at 0 and 2, and
// the third starts at 5.
void tbMeshManager::FillSequenceTable() {
    int next = 0;
    for (int s = 0; s < kFilledSequenceCount; ++s) {
        const tbSequenceRow& row = kSequenceTable[s];
        tbAnimationSequence& sequence = m_Sequences[s];
        sequence.clips = next;
        sequence.clipCount = row.clipCount;
        sequence.loopPosition = row.loopPosition;
        sequence.loopTime = row.loopTime;
        sequence.transition = row.transition;
        for (int c = 0; c < row.clipCount; ++c) {
            m_ClipIndices[next++] = row.clips[c];
        }
    }
}

bool tbMeshManager::HoldsMeshData(const tbIProcess* data) const {
    return std::ranges::any_of(std::array{&m_StaticMeshData, &m_LoftMeshData, &m_PrimitiveMeshData,
                                          &m_BonesMeshData, &m_BillboardMeshData},
                               [data](const tbProcessList* list) { return list->Contains(data); });
}

}  // namespace Tamber::Mesh

namespace Tamber {

tbIMeshManager* tbIMeshManager::GetInstance() {
    return Mesh::tbMeshManager::GetInstance();
}

tbIMeshManager* tbIMeshManager::PeekInstance() {
    return Mesh::tbMeshManager::PeekInstance();
}

}  // namespace Tamber
