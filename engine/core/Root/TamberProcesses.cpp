/*
 * Creates, finds and destroys the root's processes, either at once or through two queues that are
 * applied later. The factory makes a process from its type and Desc, and the list passed in, or
 * the main list when it is null, owns it. A deferred request waits in its queue until
 * ApplyCreateQueue or ApplyDeleteQueue replays it through the same CreateProcess or DeleteProcess,
 * so both routes obey the same rules.
 */
#include <utility>

#include "engine/core/Helpers/FatalError.h"
#include "engine/core/Parameters/IParameters.h"
#include "engine/core/Root/Tamber.h"
#include "engine/core/StopWatch/IStopWatch.h"

namespace Tamber {

int Tamber::RegisterCreator(std::wstring_view type, std::unique_ptr<tbICreator<tbIProcess>> creator) {
    m_EntityFactory.Register(type, std::move(creator));
    return 1;
}

tbIProcess* Tamber::FindProcess(std::wstring_view name, const tbProcessList* list) const {
    return (list != nullptr ? *list : m_MainList).Find(name);
}

tbIProcess* Tamber::CreateProcess(std::wstring_view type, const tbIParameters& desc, int deferred,
                                  tbIEventManager* eventManager, tbProcessList* list) {
    tbProcessList& target = ListOrMain(list);
    if (deferred == 1) {
        // Type and Desc are copied because the caller's may be gone when the queue is applied; the
        // list is kept as a bare pointer and must still exist then. The null returned below means
        // "not made yet", not failure.
        CreateQueueRecord record{std::wstring(type), desc.Clone(), &target, eventManager, {}, false};
        // An event manager that is part of a process may die before the
        // creation happens; its token tells.
        if (const auto* process = dynamic_cast<const tbIProcess*>(eventManager)) {
            record.eventManagerLife = process->GetLifeToken();
            record.eventManagerTracked = true;
        }
        m_CreateQueue.push_back(std::move(record));
        return nullptr;
    }
    // A name already in the list wins: the existing process is returned, and the new type, Desc
    // and event manager are ignored.
    if (tbIProcess* existing = target.Find(desc.GetName())) {
        return existing;
    }
    std::unique_ptr<tbIProcess> made = m_EntityFactory.Create(type, desc);
    if (made == nullptr) {
        return nullptr;
    }
    tbIProcess* process = made.get();
    target.Append(std::move(made));
    if (eventManager != nullptr) {
        process->RegisterEvents(eventManager);
    }
    return process;
}

int Tamber::DeleteProcess(tbIProcess* process, int deferred, tbProcessList* list) {
    if (process == nullptr) {
        return 1;
    }
    tbProcessList& target = ListOrMain(list);
    if (deferred == 1) {
        auto record = std::make_unique<tbDeleteQue>();
        // The record does not own the process. If it is deleted by another route first, Remove
        // finds nothing when the queue is applied, and that is fatal.
        record->process = process;
        record->list = &target;
        m_DeleteQueue.push_back(std::move(record));
        return 1;
    }
    std::unique_ptr<tbIProcess> owned = target.Remove(process);
    if (owned == nullptr) {
        ShowFatalError(
            L"Unable to find process to delete.  This could happen if an object is deleted that was in the "
            L"delete que");
    }
    DestroyProcess(std::move(owned));
    return 1;
}

void Tamber::DestroyProcess(std::unique_ptr<tbIProcess> process) {
    if (process.get() == m_SystemStopWatchProcess) {
        // Hold the clock's last reading: nothing may read through the
        // stopwatch once it is gone.
        m_HeldTime = *m_ElapsedReference;
        m_ElapsedReference = &m_HeldTime;
        m_SystemStopWatch = nullptr;
        m_SystemStopWatchProcess = nullptr;
    }
    process.reset();
}

void Tamber::ApplyDeleteQueue() {
    // Destructors run by this loop may queue further deletions. Those go into the emptied
    // m_DeleteQueue and wait for the next call, so the vector being walked never grows.
    m_DeleteQueueWork = std::move(m_DeleteQueue);
    m_DeleteQueue.clear();
    for (std::unique_ptr<tbDeleteQue>& record : m_DeleteQueueWork) {
        DeleteProcess(record->process, 0, record->list);
        record.reset();
    }
    m_DeleteQueueWork.clear();
}

void Tamber::ApplyCreateQueue() {
    m_CreateQueueWork = std::move(m_CreateQueue);
    m_CreateQueue.clear();
    for (CreateQueueRecord& record : m_CreateQueueWork) {
        // No event manager is passed, so CreateProcess does not register the process itself; the
        // registration is queued on the manager below, once its life token has been checked.
        tbIProcess* process = CreateProcess(record.type, *record.desc, 0, nullptr, record.list);
        const bool managerDied = record.eventManagerTracked && record.eventManagerLife.expired();
        if (process != nullptr && record.eventManager != nullptr && !managerDied) {
            record.eventManager->QueueRegisterEvents(process);
        }
        record.desc.reset();
    }
    m_CreateQueueWork.clear();
}

void Tamber::DeleteProcessesOfContext(std::wstring_view context, int deferred) {
    // An empty context means every process, which is only done immediately; a deferred request for
    // it does nothing.
    if (context.empty() && deferred != 0) {
        return;
    }
    tbProcessList* const lists[] = {&m_AnimationList, &m_MainList, &m_CollectionList, &m_CollectionArrayList};
    for (tbProcessList* list : lists) {
        // The walk uses a snapshot because each removal changes the list.
        for (tbIProcess* process : list->Snapshot()) {
            // A destructor earlier in this walk may have deleted it already.
            if (!list->Contains(process)) {
                continue;
            }
            if (!context.empty() && process->GetContext() != context) {
                continue;
            }
            if (deferred != 0) {
                DeleteProcess(process, 1, list);
            } else {
                DestroyProcess(list->Remove(process));
            }
        }
    }
    // The lists have been emptied, so queued deletions would point at dead processes, and queued
    // creations must not bring new ones back.
    if (context.empty()) {
        m_DeleteQueue.clear();
        m_CreateQueue.clear();
    }
}

}  // namespace Tamber
