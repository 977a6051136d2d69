/*
 * Makes, lists and drives the waters of all contexts. Initialize registers the "tbWater" creator
 * that CreateWater later asks the root for; each frame Update and Render fire this manager's own
 * events, which run the entries the waters armed. Deletion by context, reset, shutdown and
 * destruction all go through ClearProcesses, which works on the one shared list.
 */
#include "engine/water/WaterManager/WaterManager.h"

#include <memory>

#include "engine/core/Root/Tamber.h"
#include "engine/core/Statistics/IStatisticsManager.h"
#include "engine/material/MaterialManager/IMaterialManager.h"
#include "engine/water/Water/IWater.h"
#include "engine/water/Water/WaterDesc.h"
#include "engine/water/Water/WaterPlatform.h"
#include "engine/water/WaterManager/WaterStatistics.h"

namespace Tamber::Water {

// The Fresnel texture's resource id among the program's textures.
constexpr int kFresnelResource = 184;

tbIWaterManager* tbIWaterManager::GetInstance() {
    return tbWaterManager::GetInstance();
}

tbIWaterManager* tbIWaterManager::PeekInstance() {
    return tbWaterManager::PeekInstance();
}

tbWaterManager::tbWaterManager() = default;

tbWaterManager::~tbWaterManager() {
    // This body runs before the members and the event manager base are destroyed, so the waters'
    // destructors can still hand back their entries.
    ClearProcesses({}, 0);
}

int tbWaterManager::Initialize() {
    auto page = std::make_unique<tbWaterStatistics>();
    m_Statistics = page.get();
    Statistics::tbIStatisticsManager::GetInstance()->AddStatistics(std::move(page));
    Tamber::GetInstance()->RegisterCreator(L"tbWater", std::make_unique<tbProcessCreator<tbWaterPlatform>>());
    CreateResources();
    return 1;
}

void tbWaterManager::CreateResources() {
    Material::tbIMaterialManager* materials = Material::tbIMaterialManager::GetInstance();
    materials->CreateTexture(L"Fresnel", L"Textures\\Fresnel.dds", kFresnelResource, 0, nullptr);
    materials->CreateShader(L"Water Vertex Shader", L"Media\\Shaders\\Water.vso", -1, 0, 0, nullptr);
    materials->CreateShader(L"Water Pixel Shader", L"Media\\Shaders\\Water.pso", -1, 0, 0, nullptr);
}

int tbWaterManager::Update(std::uintptr_t) {
    Fire(Events::kApplyQueuedAndUpdate);
    return 1;
}

int tbWaterManager::Render(std::uintptr_t) {
    Fire(Events::kRender);
    return 1;
}

int tbWaterManager::UnloadContext(std::uintptr_t) {
    Fire(Events::kUnloadContext);
    // The deletion is queued, not immediate. If the root's current context is empty, the filter
    // matches every water, not none.
    ClearProcesses(Tamber::GetInstance()->GetContext(), 1);
    return 1;
}

int tbWaterManager::Reset(std::uintptr_t) {
    Fire(Events::kReset);
    // The waters go before the events are cleared, because each one destroys its own entries on
    // this manager. The shared resources come last, ready for waters made afterwards. The creator
    // and the statistics page from Initialize are not added again.
    ClearProcesses({}, 0);
    Clear();
    m_PassEvents.Clear();
    ReleaseEvents();
    CreateResources();
    return 1;
}

int tbWaterManager::Shutdown() {
    Fire(Events::kShutdown);
    ClearProcesses({}, 0);
    return 1;
}

int tbWaterManager::SetActive(bool active) {
    // Only arming looks at this flag. An entry armed before the switch to inactive still runs at
    // the next fire.
    m_Active = active ? 1 : 0;
    return 1;
}

void tbWaterManager::ClearProcesses(std::wstring_view context, int deferred) {
    // Walks a snapshot because Remove changes the list inside the loop.
    for (tbIProcess* process : m_Waters.Snapshot()) {
        if (!context.empty() && process->GetContext() != context) {
            continue;
        }
        if (deferred != 0) {
            Tamber::GetInstance()->DeleteProcess(process, 1, &m_Waters);
        } else {
            m_Waters.Remove(process);
        }
    }
}

tbIWater* tbWaterManager::FindWater(std::wstring_view name) const {
    return dynamic_cast<tbIWater*>(Tamber::GetInstance()->FindProcess(name, &m_Waters));
}

tbIWater* tbWaterManager::CreateWater(std::wstring name, tbWaterRecord* record, int deferred,
                                      tbIEventManager* eventManager) {
    tbDescWater desc;
    desc.name = std::move(name);
    desc.record = record;
    return dynamic_cast<tbIWater*>(
        Tamber::GetInstance()->CreateProcess(L"tbWater", desc, deferred, eventManager, &m_Waters));
}

int tbWaterManager::DeleteWater(tbIWater* water, int deferred) {
    // tbIWater doesn't derive from tbIProcess, so this cast crosses between two bases of the same
    // object. It gives null for a null water.
    return Tamber::GetInstance()->DeleteProcess(dynamic_cast<tbIProcess*>(water), deferred, &m_Waters);
}

}  // namespace Tamber::Water
