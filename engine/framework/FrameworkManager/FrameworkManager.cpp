/*
 * Turns the manager's operations into events on its own event manager, and empties its process
 * lists when it is shut down, reset or leaves a context. The event is fired before the lists are
 * emptied.
 */
#include "engine/framework/FrameworkManager/FrameworkManager.h"

#include "engine/core/Root/Tamber.h"
#include "engine/core/Statistics/IStatisticsManager.h"
#include "engine/framework/FrameworkManager/FrameworkManagerPlatform.h"

namespace Tamber::Framework {

tbFrameworkManager::~tbFrameworkManager() = default;

tbIFrameworkManager* tbFrameworkManager::InitInstance(int, int, int, tbDelegate applicationDelegate) {
    tbFrameworkManager* manager = GetInstance();
    // Create's result is not passed on: the manager is returned even when Create gave 0.
    manager->Create(applicationDelegate);
    return manager;
}

int tbFrameworkManager::Update() {
    Fire(Events::kApplyQueuedAndUpdate);
    return 1;
}

int tbFrameworkManager::Render() {
    Fire(Events::kRender);
    return 1;
}

int tbFrameworkManager::Shutdown() {
    Fire(Events::kShutdown);
    ReleaseProcesses(L"", 0);
    return 1;
}

int tbFrameworkManager::Reset() {
    Fire(Events::kReset);
    ReleaseProcesses(L"", 0);
    // Must follow the kReset event, since clearing first would leave it no handlers.
    tbEventManager::Clear();
    tbProcess::ReleaseEvents();
    return 1;
}

int tbFrameworkManager::Initialize() {
    Statistics::tbIStatisticsManager::GetInstance()->AddStatistics(std::make_unique<tbFrameworkStatistics>());
    return 1;
}

int tbFrameworkManager::UnloadContext() {
    Fire(Events::kUnloadContext);
    ReleaseProcesses(Tamber::GetInstance()->GetContext(), 1);
    return 1;
}

// An empty context matches every process. UnloadContext therefore releases everything, and clears
// the fourth list too, when the root's current context is empty.
void tbFrameworkManager::ReleaseProcesses(std::wstring_view context, int deferred) {
    for (std::size_t index = 0; index < 3; ++index) {
        tbProcessList& list = m_Lists[index];
        // The loop walks a snapshot because removal changes the list itself.
        for (tbIProcess* process : list.Snapshot()) {
            if (!context.empty() && process->GetContext() != context) {
                continue;
            }
            if (deferred == 1) {
                Tamber::GetInstance()->DeleteProcess(process, 1, &list);
            } else {
                list.Remove(process);
            }
        }
    }
    if (context.empty()) {
        m_Lists[3].Clear();
    }
}

}  // namespace Tamber::Framework
