/*
 * Keeps the live emitters in one process list and leaves creating, finding and deleting them to
 * the root, which gets that list with each call. Initialize registers the emitter creator under
 * the same key that CreateParticleEmitter passes to the root, so it has to run before the first
 * creation. The frame and lifecycle methods fire an event for subscribers; UnloadContext, Reset
 * and Shutdown then also clear emitters from the list.
 */
#include "engine/particle/ParticleManager/ParticleManager.h"

#include <memory>

#include "engine/core/Root/Tamber.h"
#include "engine/core/Statistics/IStatisticsManager.h"
#include "engine/particle/ParticleEmitter/ParticleEmitter.h"

namespace Tamber::Particle {
namespace {

::Tamber::Tamber& Root() {
    return *::Tamber::Tamber::GetInstance();
}

}  // namespace

tbIParticleManager* tbIParticleManager::GetInstance() {
    return tbParticleManager::GetInstance();
}

tbParticleManager::tbParticleEmittertatistics::tbParticleEmittertatistics()
    : tbHeadingStatistics(L"******************** Particle Statistics ********************") {}

tbParticleManager::tbParticleManager() = default;

tbParticleManager::~tbParticleManager() = default;

int tbParticleManager::Initialize() {
    Statistics::tbIStatisticsManager::GetInstance()->AddStatistics(
        std::make_unique<tbParticleEmittertatistics>());
    Root().RegisterCreator(L"tbParticleEmitter", std::make_unique<tbParticleEmitterCreator>());
    return 1;
}

int tbParticleManager::Update(std::uintptr_t) {
    Fire(Events::kApplyQueuedAndUpdate);
    return 1;
}

int tbParticleManager::Render(std::uintptr_t) {
    Fire(Events::kRender);
    return 1;
}

int tbParticleManager::UnloadContext(std::uintptr_t) {
    Fire(Events::kUnloadContext);
    // An empty context matches everything in ClearProcesses, so if the root has no current context
    // this deletes all emitters, not none.
    ClearProcesses(Root().GetContext(), true);
    return 1;
}

int tbParticleManager::Reset(std::uintptr_t) {
    // The event fires while the list is still full. Clear and ReleaseEvents come after the
    // emitters have been deleted at once.
    Fire(Events::kReset);
    ClearProcesses({}, false);
    Clear();
    ReleaseEvents();
    return 1;
}

int tbParticleManager::Shutdown() {
    Fire(Events::kShutdown);
    ClearProcesses({}, false);
    return 1;
}

void tbParticleManager::ClearProcesses(std::wstring_view context, bool deferred) {
    // Walks a snapshot because DeleteProcess is given m_Emitters and may take entries out of it
    // during the loop.
    for (tbIProcess* emitter : m_Emitters.Snapshot()) {
        if (context.empty() || context == emitter->GetContext()) {
            Root().DeleteProcess(emitter, deferred ? 1 : 0, &m_Emitters);
        }
    }
}

tbIParticleEmitter* tbParticleManager::FindParticleEmitter(std::wstring_view name) const {
    return dynamic_cast<tbIParticleEmitter*>(Root().FindProcess(name, &m_Emitters));
}

tbIParticleEmitter* tbParticleManager::CreateParticleEmitter(std::wstring name,
                                                             const tbProjectObject* definition, tbIMesh* mesh,
                                                             tbINode* host, int hideHostWhenDone, int trigger,
                                                             std::uint8_t active, bool deferred,
                                                             tbEventManager* events) {
    tbDescParticleEmitter desc(std::move(name));
    desc.definition = definition;
    desc.mesh = mesh;
    desc.host = host;
    desc.hideHostWhenDone = hideHostWhenDone;
    desc.trigger = trigger;
    desc.active = active;
    // Null when the root returns no process, as for a definition whose pool is too large, so
    // callers have to check the result.
    return dynamic_cast<tbIParticleEmitter*>(
        Root().CreateProcess(L"tbParticleEmitter", desc, deferred ? 1 : 0, events, &m_Emitters));
}

int tbParticleManager::DeleteParticleEmitter(tbIParticleEmitter* emitter, bool deferred) {
    return Root().DeleteProcess(dynamic_cast<tbIProcess*>(emitter), deferred ? 1 : 0, &m_Emitters);
}

}  // namespace Tamber::Particle
