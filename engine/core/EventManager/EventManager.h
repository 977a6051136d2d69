#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/EventManager/IEventManager.h"

namespace Tamber {

class tbEventManager;

// A subscription: the mask it answers, the delegate it calls with its
// argument, the process it exists for (its target, may be null), its lifetime
// and where it goes in the active list.
class tbEventEntry final : public tbIEventEntry {
public:
    tbEventEntry(tbEventManager* owner, std::uint32_t mask, tbDelegate delegate, tbIProcess* target,
                 std::uintptr_t argument, float lifetime, float startTime, int position, int autoDelete);

    tbIEventManager* GetEventManager() const override;
    int DetachTarget() override;
    int SetEventMask(std::uint32_t mask) override;
    int SetStartTime(float seconds) override;

    std::uint32_t GetEventMask() const { return m_EventMask; }
    const tbDelegate& GetDelegate() const { return m_Delegate; }
    tbIProcess* GetTarget() const { return m_Target; }
    float GetLifetime() const { return m_Lifetime; }
    void SetLifetime(float seconds) { m_Lifetime = seconds; }
    float GetStartTime() const { return m_StartTime; }
    std::uintptr_t GetArgument() const { return m_Argument; }
    int GetPosition() const { return m_Position; }
    bool IsAutoDelete() const { return m_AutoDelete != 0; }

    // The target when it is set and still alive, else null.
    tbIProcess* LiveTarget() const;
    // True when the entry was made for a process that has since died.
    bool TargetDied() const;

private:
    std::uint32_t m_EventMask;
    tbDelegate m_Delegate;
    tbIProcess* m_Target;
    std::weak_ptr<const void> m_TargetLife;
    bool m_HadTarget;
    tbEventManager* m_Owner;
    float m_Lifetime;
    float m_StartTime;
    std::uintptr_t m_Argument;
    int m_Position;
    int m_AutoDelete;
};

// A timed message: bits added to every fire that includes Events::kUpdate (broadcast,
// target null), or bits that wake only the entries of one target.
struct tbEventMessage {
    std::uint32_t bits = 0;
    float lifetime = kForever;
    float startTime = 0.0f;
    tbIProcess* target = nullptr;
};

// The event manager every process carries as its second base; the root's is
// the engine's global bus. Main thread only. A handler must not remove entries
// of the manager delivering to it at once: it uses the deferred removal or the
// queues. Re-entrant fires on one manager are not supported.
class tbEventManager : public tbIEventManager {
public:
    tbEventManager();
    // Clears (see Clear).
    ~tbEventManager() override;
    tbEventManager(const tbEventManager&) = delete;
    tbEventManager& operator=(const tbEventManager&) = delete;

    // Deletes every message; makes every active entry's target forget it;
    // deletes every entry this manager owns; empties every list. Returns 1.
    // Deliberately not virtual: a manager's own Reset is a separate operation.
    int Clear();

    int Fire(std::uint32_t bits) override;
    tbIEventEntry* CreateEntry(std::uint32_t mask, tbDelegate delegate, tbIProcess* target,
                               std::uintptr_t argument, float lifetime, float startTime, int position,
                               int autoDelete) override;
    tbIEventEntry* AddEvent(std::uint32_t mask, tbDelegate delegate, tbIProcess* target,
                            std::uintptr_t argument, float lifetime, float startTime, int position,
                            int autoDelete) override;
    int ActivateEntry(tbIEventEntry* entry) override;
    int RemoveEvent(tbIEventEntry* entry, int deferred) override;
    // Takes an entry this manager owns out of the active list and every
    // queue, makes its target forget it and deletes it, whatever its
    // auto-delete: for a process that goes before the entries it keeps here.
    // An entry this manager does not own is ignored. Returns 1.
    int DestroyEntry(tbIEventEntry* entry);
    int QueueRegisterEvents(tbIProcess* process) override;
    int QueueUnsubscribe(tbIProcess* process) override;
    int QueueUnsubscribeByName(std::wstring_view name) override;
    // A message of `bits`; lifetime kForever keeps it until Clear. `target`
    // null broadcasts. Returns 1.
    int QueueMessage(std::uint32_t bits, float lifetime, float startTime, tbIProcess* target);

    // Observers, in list order.
    const std::vector<tbEventEntry*>& GetActiveEntries() const { return m_Active; }
    std::size_t GetOwnedEntryCount() const { return m_Owned.size(); }
    std::size_t GetPendingAdditionCount() const { return m_PendingAdditions.size(); }
    std::size_t GetPendingRemovalCount() const { return m_PendingRemovals.size(); }
    std::size_t GetMessageCount() const { return m_Messages.size(); }

private:
    struct QueuedProcess {
        tbIProcess* process;
        std::weak_ptr<const void> life;
    };

    tbEventEntry* OwnEntry(tbIEventEntry* entry) const;
    void ApplyQueuedChanges();
    void RemoveQueued(tbEventEntry* entry);
    void DeleteEntry(tbEventEntry* entry);
    bool RemoveFromActive(tbEventEntry* entry);
    static std::vector<QueuedProcess> TakeLive(std::vector<QueuedProcess>& queue);

    std::vector<std::unique_ptr<tbEventMessage>> m_Messages;
    std::vector<tbEventMessage*> m_ExpiredMessages;
    std::vector<tbEventMessage*> m_TargetedMessages;
    std::vector<tbEventEntry*> m_Active;
    std::vector<QueuedProcess> m_ToRelease;
    std::vector<QueuedProcess> m_ToRegister;
    std::vector<tbEventEntry*> m_PendingAdditions;
    std::vector<tbEventEntry*> m_PendingRemovals;
    std::vector<std::unique_ptr<tbEventEntry>> m_Owned;
    std::vector<tbEventEntry*> m_ExpiredEntries;
};

}  // namespace Tamber
