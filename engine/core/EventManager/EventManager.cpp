/*
 * Keeps the subscriptions, messages and queued changes of one event manager. m_Owned holds each
 * entry for as long as it exists, while the active, pending and expired lists are plain pointers
 * into it, so an entry leaves those lists before it is deleted. A new entry waits in
 * m_PendingAdditions until Fire, called with Events::kApplyQueued, runs ApplyQueuedChanges, which
 * puts it in m_Active and hands it to its target. Processes are queued with a life token, so one
 * that dies before that fire is skipped.
 */
#include "engine/core/EventManager/EventManager.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/core/Helpers/FatalError.h"
#include "engine/core/Process/IProcess.h"
#include "engine/core/Root/Tamber.h"
#include "platform/os/Log.h"

namespace Tamber {
namespace {

template <class T>
void EraseAll(std::vector<T*>& list, const T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

tbEventManager::tbEventManager() = default;

tbEventManager::~tbEventManager() {
    Clear();
}

int tbEventManager::Clear() {
    m_Messages.clear();
    // The list is swapped out before the walk, so a target that reaches back into m_Active from
    // RemoveEventEntry cannot disturb the iteration.
    for (tbEventEntry* entry : std::exchange(m_Active, {})) {
        if (tbIProcess* target = entry->LiveTarget()) {
            target->RemoveEventEntry(entry);
        }
    }
    // Emptied before the entries go, so nothing reached from a destructor
    // finds a list naming a deleted entry.
    std::vector<std::unique_ptr<tbEventEntry>> owned = std::move(m_Owned);
    m_Owned.clear();
    m_ExpiredMessages.clear();
    m_TargetedMessages.clear();
    m_Active.clear();
    m_ToRelease.clear();
    m_ToRegister.clear();
    m_PendingAdditions.clear();
    m_PendingRemovals.clear();
    m_ExpiredEntries.clear();
    owned.clear();
    return 1;
}

tbIEventEntry* tbEventManager::CreateEntry(std::uint32_t mask, tbDelegate delegate, tbIProcess* target,
                                           std::uintptr_t argument, float lifetime, float startTime,
                                           int position, int autoDelete) {
    // Owned from this moment, but in no other list: without ActivateEntry or AddEvent the entry is
    // never called and simply waits for Clear or a removal.
    m_Owned.push_back(std::make_unique<tbEventEntry>(this, mask, delegate, target, argument, lifetime,
                                                     startTime, position, autoDelete));
    return m_Owned.back().get();
}

tbIEventEntry* tbEventManager::AddEvent(std::uint32_t mask, tbDelegate delegate, tbIProcess* target,
                                        std::uintptr_t argument, float lifetime, float startTime,
                                        int position, int autoDelete) {
    tbIEventEntry* entry =
        CreateEntry(mask, delegate, target, argument, lifetime, startTime, position, autoDelete);
    m_PendingAdditions.push_back(static_cast<tbEventEntry*>(entry));
    return entry;
}

tbEventEntry* tbEventManager::OwnEntry(tbIEventEntry* entry) const {
    // Compared by address only: the entry may already be gone.
    const auto found =
        std::find_if(m_Owned.begin(), m_Owned.end(),
                     [entry](const std::unique_ptr<tbEventEntry>& owned) { return owned.get() == entry; });
    return found != m_Owned.end() ? found->get() : nullptr;
}

// An entry this manager does not own is ignored, and the result is 1 either way.
int tbEventManager::ActivateEntry(tbIEventEntry* entry) {
    if (tbEventEntry* own = OwnEntry(entry)) {
        m_PendingAdditions.push_back(own);
    }
    return 1;
}

// The deferred path stores the pointer unchecked and leaves the lookup to RemoveQueued. The entry
// must be active when that runs, which is before the additions of the same batch. The immediate
// path checks ownership first and answers an unknown entry with a warning.
int tbEventManager::RemoveEvent(tbIEventEntry* entry, int deferred) {
    if (deferred != 0) {
        m_PendingRemovals.push_back(static_cast<tbEventEntry*>(entry));
        return 1;
    }
    tbEventEntry* own = OwnEntry(entry);
    if (own == nullptr) {
        platform::os::LogWarningOnce("Unable to find event to delete",
                                     "Tamber Error: Unable to find event to delete");
        return 1;
    }
    if (tbIProcess* target = own->LiveTarget()) {
        target->RemoveEventEntry(own);
    }
    // An owned entry that is not active, for instance one still pending, gets the warning but is
    // purged from the queues below all the same.
    if (!RemoveFromActive(own)) {
        platform::os::LogWarningOnce("Unable to find event to delete",
                                     "Tamber Error: Unable to find event to delete");
    }
    if (own->IsAutoDelete()) {
        DeleteEntry(own);
        return 1;
    }
    // Kept owned (deleted by Clear) so that it can be activated again.
    EraseAll(m_Active, own);
    EraseAll(m_PendingAdditions, own);
    EraseAll(m_PendingRemovals, own);
    EraseAll(m_ExpiredEntries, own);
    return 1;
}

int tbEventManager::DestroyEntry(tbIEventEntry* entry) {
    tbEventEntry* own = OwnEntry(entry);
    if (own == nullptr) {
        return 1;
    }
    // The target remembers the entry once per activation still in the list.
    if (tbIProcess* target = own->LiveTarget()) {
        // ApplyQueuedChanges lists an entry at most once, so this runs once for an active entry
        // and not at all for a pending one, which its target was never given.
        for (std::ptrdiff_t n = std::count(m_Active.begin(), m_Active.end(), own); n > 0; --n) {
            target->RemoveEventEntry(own);
        }
    }
    DeleteEntry(own);
    return 1;
}

bool tbEventManager::RemoveFromActive(tbEventEntry* entry) {
    const auto found = std::find(m_Active.begin(), m_Active.end(), entry);
    if (found == m_Active.end()) {
        return false;
    }
    m_Active.erase(found);
    return true;
}

// Shared by queued removals and by expiry in Fire. Unlike the immediate path of RemoveEvent, it
// treats an entry missing from the active list as a fatal error. An entry without auto-delete
// stays in m_Owned and can be activated again.
void tbEventManager::RemoveQueued(tbEventEntry* entry) {
    // Membership is checked before the entry is touched: a second queued
    // removal of an auto-deleted entry names memory that is gone.
    const auto found = std::find(m_Active.begin(), m_Active.end(), entry);
    if (found == m_Active.end()) {
        ShowFatalError(L"Unable to find event to delete");
    }
    if (tbIProcess* target = entry->LiveTarget()) {
        target->RemoveEventEntry(entry);
    }
    RemoveFromActive(entry);
    if (entry->IsAutoDelete()) {
        if (OwnEntry(entry) == nullptr) {
            ShowFatalError(L"Unable to find event to delete in m_EventEntryList");
        }
        DeleteEntry(entry);
    }
}

// Purges the plain pointers first, then frees the entry. It does not tell the target, so callers
// do that beforehand when the entry was active.
void tbEventManager::DeleteEntry(tbEventEntry* entry) {
    EraseAll(m_Active, entry);
    EraseAll(m_PendingAdditions, entry);
    EraseAll(m_PendingRemovals, entry);
    EraseAll(m_ExpiredEntries, entry);
    const auto found =
        std::find_if(m_Owned.begin(), m_Owned.end(),
                     [entry](const std::unique_ptr<tbEventEntry>& owned) { return owned.get() == entry; });
    if (found != m_Owned.end()) {
        // Ownership moves to a local so that the destructor runs at the end of this block, when
        // m_Owned has already closed the gap and can be searched or changed again.
        std::unique_ptr<tbEventEntry> doomed = std::move(*found);
        m_Owned.erase(found);
    }
}

int tbEventManager::QueueRegisterEvents(tbIProcess* process) {
    if (process != nullptr) {
        // The token is kept beside the raw pointer because the pointer alone cannot show whether
        // the process still exists when the queue is applied.
        m_ToRegister.push_back({process, process->GetLifeToken()});
    }
    return 1;
}

int tbEventManager::QueueUnsubscribe(tbIProcess* process) {
    if (process != nullptr) {
        m_ToRelease.push_back({process, process->GetLifeToken()});
    }
    return 1;
}

int tbEventManager::QueueUnsubscribeByName(std::wstring_view name) {
    // The name is looked up now, not when the queue is applied: a process that takes the name
    // later is not affected, and an unknown name queues nothing.
    if (tbIProcess* process = Tamber::GetInstance()->FindProcess(name)) {
        QueueUnsubscribe(process);
    }
    return 1;
}

int tbEventManager::QueueMessage(std::uint32_t bits, float lifetime, float startTime, tbIProcess* target) {
    // Each message has its own allocation, so the plain pointers Fire collects stay valid when
    // m_Messages grows.
    m_Messages.push_back(std::make_unique<tbEventMessage>(tbEventMessage{bits, lifetime, startTime, target}));
    return 1;
}

// Empties the queue before its processes are called, so whatever they queue in turn waits for the
// next applying fire.
std::vector<tbEventManager::QueuedProcess> tbEventManager::TakeLive(std::vector<QueuedProcess>& queue) {
    std::vector<QueuedProcess> taken = std::move(queue);
    queue.clear();
    std::erase_if(taken, [](const QueuedProcess& queued) { return queued.life.expired(); });
    return taken;
}

// The order matters. Each list of entries is taken after the process calls before it, so removals
// queued by ReleaseEvents and additions queued by RegisterEvents take effect in this same pass.
void tbEventManager::ApplyQueuedChanges() {
    for (const QueuedProcess& queued : TakeLive(m_ToRelease)) {
        // Checked again although TakeLive has filtered the list, since a call earlier in this loop
        // may have ended a later process.
        if (!queued.life.expired()) {
            queued.process->ReleaseEvents();
        }
    }
    std::vector<tbEventEntry*> removals = std::move(m_PendingRemovals);
    m_PendingRemovals.clear();
    for (tbEventEntry* entry : removals) {
        RemoveQueued(entry);
    }
    for (const QueuedProcess& queued : TakeLive(m_ToRegister)) {
        if (!queued.life.expired()) {
            queued.process->RegisterEvents(this);
        }
    }
    std::vector<tbEventEntry*> additions = std::move(m_PendingAdditions);
    m_PendingAdditions.clear();
    for (tbEventEntry* entry : additions) {
        if (entry->TargetDied()) {
            // Made for a process that died before it could be activated.
            if (entry->IsAutoDelete()) {
                DeleteEntry(entry);
            }
            continue;
        }
        if (std::find(m_Active.begin(), m_Active.end(), entry) != m_Active.end()) {
            // Activated twice: listed once, or its target would keep a second
            // reference that outlives the entry's removal.
            continue;
        }
        const int position = entry->GetPosition();
        // Positions refer to the list as it is now. With three active entries, position 1 inserts
        // before the second, while 3 and kAppend (-1) both append. Two additions at position 0 end
        // up in reverse order, the later one first.
        if (position >= 0 && static_cast<std::size_t>(position) < m_Active.size()) {
            m_Active.insert(m_Active.begin() + position, entry);
        } else {
            m_Active.push_back(entry);
        }
        if (tbIProcess* target = entry->LiveTarget()) {
            target->AddEventEntry(entry);
        }
    }
}

}  // namespace Tamber
