/*
 * Runs the root's life: Init at the start, Reset to begin again, UnloadContext for one context's
 * processes, Shutdown at the end. Each teardown fires its event first, while the processes still
 * exist to hear it, then deals with the processes, and then calls the matching hook of the core
 * managers in teardown order. Init and Reset both go through StartSystemStopWatch, which brings
 * the frame state back to its defaults.
 */
#include <memory>

#include "engine/core/EventManager/IEventManager.h"
#include "engine/core/Helpers/Random.h"
#include "engine/core/Parameters/CoreDescs.h"
#include "engine/core/Root/Tamber.h"
#include "engine/core/Statistics/StatisticsManager.h"
#include "engine/core/Statistics/TamberStatistics.h"
#include "engine/core/StopWatch/IStopWatch.h"

namespace Tamber {
using Statistics::tbStatisticsManager;

void Tamber::SetCoreManager(tbCoreManager slot, tbCoreManagerHooks hooks) {
    m_CoreManagers[static_cast<std::size_t>(slot)] = std::move(hooks);
}

// `hook` picks which member of each manager's hooks to call. The results are dropped, so a failing
// manager does not stop the later ones.
void Tamber::CallCoreManagers(const tbCoreManager* begin, const tbCoreManager* end,
                              std::function<int()> tbCoreManagerHooks::*hook) {
    for (const tbCoreManager* slot = begin; slot != end; ++slot) {
        const std::function<int()>& call = m_CoreManagers[static_cast<std::size_t>(*slot)].*hook;
        if (call) {
            call();
        }
    }
}

int Tamber::Init() {
    tbStatisticsManager::GetInstance()->AddStatistics(std::make_unique<tbTamberStatistics>());
    RegisterCoreCreators();
    CallCoreManagers(std::begin(kCoreInitializeOrder), std::end(kCoreInitializeOrder),
                     &tbCoreManagerHooks::initialize);
    StartSystemStopWatch();
    return 1;
}

void Tamber::StartSystemStopWatch() {
    m_FrameScale = 1.0f;
    m_AuxFlag = 0;
    m_Gravity = 0.035748888f;
    m_ClearColor = {0.0f, 0.0f, 0.0f, 0.0f};
    m_PickFilter = kPickAnyKind;
    m_PickResult.hit = 0;
    for (int pass = 0; pass < 4; ++pass) {
        m_PassFlags[static_cast<std::size_t>(pass)] = 0;
    }

    for (tbCoreManager slot : kCoreSubscribeOrder) {
        const tbCoreManagerHooks& hooks = m_CoreManagers[static_cast<std::size_t>(slot)];
        if (hooks.subscribe) {
            hooks.subscribe(*this);
        }
    }

    // Created at once, since the pointer is needed below. It is given the address of
    // m_ElapsedReference so that it can point GetTime at its own time.
    tbIProcess* process =
        CreateProcess(L"tbStopWatch", tbDescStopWatch(L"System StopWatch", &m_ElapsedReference), 0);
    m_SystemStopWatchProcess = process;
    m_SystemStopWatch = dynamic_cast<tbIStopWatch*>(process);
    RegisterEventsDeferred(process);
    Fire(Events::kApplyQueued);

    if (m_SystemStopWatch != nullptr) {
        SeedRand(static_cast<std::uint32_t>(m_SystemStopWatch->GetTimeMilliseconds()));
        m_LastFrameTime = m_SystemStopWatch->GetElapsed();
    }
}

int Tamber::Reset() {
    Fire(Events::kReset);
    DeleteProcessesOfContext(L"", 0);
    CallCoreManagers(std::begin(kCoreTeardownOrder), std::end(kCoreTeardownOrder),
                     &tbCoreManagerHooks::reset);
    // The restart subscribes the core managers and the stopwatch anew, so the bus must be emptied
    // before it; clearing afterwards would drop those subscriptions.
    tbEventManager::Clear();
    tbProcess::ReleaseEvents();
    StartSystemStopWatch();
    // Last, so that a request made by a handler during the reset is dropped too.
    m_ChangeRequest = 0;
    return 1;
}

int Tamber::Shutdown() {
    Fire(Events::kShutdown);
    DeleteProcessesOfContext(L"", 0);
    m_EntityFactory.Clear();
    CallCoreManagers(std::begin(kCoreTeardownOrder), std::end(kCoreTeardownOrder),
                     &tbCoreManagerHooks::shutdown);
    return 1;
}

int Tamber::UnloadContext(std::wstring context) {
    std::wstring remembered = m_ContextName;
    m_ContextName = context;
    Fire(Events::kUnloadContext);
    // Queued, not immediate, unlike in Reset and Shutdown. With an empty context this call is
    // refused and deletes nothing, but the event and the hooks still run.
    DeleteProcessesOfContext(context, 1);
    CallCoreManagers(std::begin(kCoreTeardownOrder), std::end(kCoreTeardownOrder),
                     &tbCoreManagerHooks::unloadContext);
    m_ContextName = std::move(remembered);
    return 1;
}

}  // namespace Tamber
