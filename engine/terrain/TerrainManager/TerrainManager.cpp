/*
 * Keeps the terrains and their mesh data in two process lists and turns each engine operation into
 * one event for whoever subscribed. Creating, finding and deleting go through the Tamber root,
 * which is handed the list concerned. Initialize has to come before the first creation, because it
 * registers the creators under the names that CreateTerrain and CreateTerrainMeshData pass.
 * UnloadContext, Reset, Shutdown and the destructor all empty the lists through ClearProcesses.
 */
#include "engine/terrain/TerrainManager/TerrainManager.h"

#include <memory>

#include "engine/core/Root/Tamber.h"
#include "engine/core/Statistics/IStatisticsManager.h"
#include "engine/material/MaterialManager/IMaterialManager.h"
#include "engine/terrain/Terrain/TerrainDesc.h"
#include "engine/terrain/Terrain/TerrainPlatform.h"
#include "engine/terrain/TerrainMeshData/TerrainMeshDataDesc.h"
#include "engine/terrain/TerrainMeshData/TerrainMeshDataPlatform.h"
#include "engine/terrain/interfaces/ITerrain.h"

namespace Tamber::Terrain {

namespace {

// Forwards to the static Create instead of constructing directly, so that mesh data whose maps
// could not be built comes back as null rather than as an empty object.
class tbTerrainMeshDataCreator final : public tbICreator<tbIProcess> {
public:
    std::unique_ptr<tbIProcess> Create(const tbIParameters& desc) override {
        return tbTerrainMeshDataPlatform::Create(desc);
    }
};

}  // namespace

tbITerrainManager* tbITerrainManager::PeekInstance() {
    return tbTerrainManager::PeekInstance();
}

// Peeks rather than gets, so that counting copes without a manager. The result is also null
// between construction and Initialize, so callers test it before each use.
tbTerrainStatistics* TerrainStatistics() {
    const tbTerrainManager* manager = tbTerrainManager::PeekInstance();
    return manager != nullptr ? manager->GetStatistics() : nullptr;
}

tbTerrainManager::tbTerrainManager() = default;

tbTerrainManager::~tbTerrainManager() {
    // An empty context matches every process, and 0 deletes at once instead of queueing.
    ClearProcesses({}, 0);
}

int tbTerrainManager::Initialize() {
    auto page = std::make_unique<tbTerrainStatistics>();
    // The raw pointer has to be taken before the move below hands the page to the statistics
    // manager.
    m_Statistics = page.get();
    Statistics::tbIStatisticsManager::GetInstance()->AddStatistics(std::move(page));
    Tamber* root = Tamber::GetInstance();
    root->RegisterCreator(L"tbTerrain", std::make_unique<tbProcessCreator<tbTerrainPlatform>>());
    root->RegisterCreator(L"tbTerrainMeshData", std::make_unique<tbTerrainMeshDataCreator>());
    CreateShaders();
    return 1;
}

void tbTerrainManager::CreateShaders() {
    Material::tbIMaterialManager* materials = Material::tbIMaterialManager::GetInstance();
    materials->CreateShader(L"Terrain Vertex Shader", L"Media\\Shaders\\Terrain.vso", 114, 0, 0, nullptr);
    materials->CreateShader(L"Terrain Pixel Shader", L"Media\\Shaders\\Terrain.pso", 115, 0, 0, nullptr);
}

int tbTerrainManager::Update(std::uintptr_t) {
    Fire(Events::kApplyQueuedAndUpdate);
    return 1;
}

int tbTerrainManager::Render(std::uintptr_t) {
    Fire(Events::kRender);
    return 1;
}

int tbTerrainManager::RenderReflection(std::uintptr_t) {
    Fire(Events::kWaterReflectionPass);
    return 1;
}

int tbTerrainManager::RenderRefraction(std::uintptr_t) {
    Fire(Events::kWaterRefractionPass);
    return 1;
}

int tbTerrainManager::UnloadContext(std::uintptr_t) {
    // Subscribers hear the event while the processes of the context still exist.
    Fire(Events::kUnloadContext);
    // Only processes stamped with the current context go, and their deletion is queued. An empty
    // current context would match all of them.
    ClearProcesses(Tamber::GetInstance()->GetContext(), 1);
    return 1;
}

// The order matters: the event reaches subscribers before their processes are deleted, and the
// manager's own events are released only after that. The shaders are requested again last; the
// creators and the statistics page are left as Initialize set them.
int tbTerrainManager::Reset(std::uintptr_t) {
    Fire(Events::kReset);
    ClearProcesses({}, 0);
    Clear();
    ReleaseEvents();
    CreateShaders();
    return 1;
}

int tbTerrainManager::Shutdown() {
    Fire(Events::kShutdown);
    ClearProcesses({}, 0);
    return 1;
}

int tbTerrainManager::SetActive(bool active) {
    // Only stores the flag. Update, Render and the water passes fire their events without testing
    // it.
    m_Active = active ? 1 : 0;
    return 1;
}

void tbTerrainManager::ClearProcesses(std::wstring_view context, int deferred) {
    // Terrains first: they hold their mesh data's events.
    for (tbProcessList* list : {&m_Terrains, &m_MeshData}) {
        // The loop walks a snapshot because its body takes entries out of the list.
        for (tbIProcess* process : list->Snapshot()) {
            if (!context.empty() && process->GetContext() != context) {
                continue;
            }
            if (deferred != 0) {
                // The list is passed along so that the root knows where the process is to be
                // removed from.
                Tamber::GetInstance()->DeleteProcess(process, 1, list);
            } else {
                // Removal bypasses the root and takes effect before the next process is looked at.
                list->Remove(process);
            }
        }
    }
}

tbITerrain* tbTerrainManager::FindTerrain(std::wstring_view name) const {
    // The list holds processes, so the result is cast across to the terrain interface; a null or a
    // process of another kind gives null.
    return dynamic_cast<tbITerrain*>(Tamber::GetInstance()->FindProcess(name, &m_Terrains));
}

// Packs the arguments into a desc, which the "tbTerrain" creator receives, and has the new process
// listed in m_Terrains. The strings are taken by value and moved, so each is copied at most once
// on the way into the desc.
tbITerrain* tbTerrainManager::CreateTerrain(std::wstring name, std::wstring heightMap, std::wstring material,
                                            std::wstring secondMap, std::wstring thirdMap, int deferred,
                                            tbIEventManager* eventManager) {
    if (m_Statistics != nullptr) {
        ++m_Statistics->terrainsTotal;
    }
    tbDescTerrain desc;
    desc.name = std::move(name);
    desc.heightMap = std::move(heightMap);
    desc.material = std::move(material);
    desc.secondMap = std::move(secondMap);
    desc.thirdMap = std::move(thirdMap);
    return dynamic_cast<tbITerrain*>(
        Tamber::GetInstance()->CreateProcess(L"tbTerrain", desc, deferred, eventManager, &m_Terrains));
}

int tbTerrainManager::DeleteTerrain(tbITerrain* terrain, int deferred) {
    if (m_Statistics != nullptr) {
        --m_Statistics->terrainsTotal;
    }
    // The interface is cast back to the process that the root works with.
    return Tamber::GetInstance()->DeleteProcess(dynamic_cast<tbIProcess*>(terrain), deferred, &m_Terrains);
}

tbITerrainMeshData* tbTerrainManager::FindTerrainMeshData(std::wstring_view name) const {
    return dynamic_cast<tbITerrainMeshData*>(Tamber::GetInstance()->FindProcess(name, &m_MeshData));
}

// Takes the same route as CreateTerrain with its own creator and list, but touches no counter.
tbITerrainMeshData* tbTerrainManager::CreateTerrainMeshData(std::wstring name, std::wstring heightMap,
                                                            std::wstring secondMap, std::wstring thirdMap,
                                                            int deferred, tbIEventManager* eventManager) {
    tbDescTerrainMeshData desc;
    desc.name = std::move(name);
    desc.heightMap = std::move(heightMap);
    desc.secondMap = std::move(secondMap);
    desc.thirdMap = std::move(thirdMap);
    return dynamic_cast<tbITerrainMeshData*>(Tamber::GetInstance()->CreateProcess(
        L"tbTerrainMeshData", desc, deferred, eventManager, &m_MeshData));
}

int tbTerrainManager::DeleteTerrainMeshData(tbITerrainMeshData* data, int deferred) {
    return Tamber::GetInstance()->DeleteProcess(dynamic_cast<tbIProcess*>(data), deferred, &m_MeshData);
}

}  // namespace Tamber::Terrain
