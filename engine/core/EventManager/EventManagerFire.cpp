/*
 * Delivers one fire of event bits. Queued changes are applied first, then an update fire gathers
 * the messages: broadcasts widen the bits for all entries, targeted ones are kept aside in
 * m_TargetedMessages. The active list is then walked in order, and entries and messages whose time
 * is up are only noted, to be removed after the walk. That keeps the list steady while handlers
 * run.
 */
#include <algorithm>
#include <utility>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Helpers/FatalError.h"
#include "engine/core/Root/Tamber.h"
#include "platform/os/Log.h"

namespace Tamber {
namespace {

// The root's clock, read at most once per fire and only when something expires.
class FireClock {
public:
    float Now() {
        if (!m_Read) {
            m_Now = Tamber::GetInstance()->GetTime();
            m_Read = true;
        }
        return m_Now;
    }

    // With lifetime 5 and start 10 this turns true at time 15, since 5 <= 15 - 10. A lifetime of 0
    // is over as soon as the start time is reached. kForever is tested first, so it never reads
    // the clock.
    bool Expired(float lifetime, float startTime) {
        return lifetime != kForever && lifetime <= Now() - startTime;
    }

private:
    float m_Now = 0.0f;
    bool m_Read = false;
};

}  // namespace

int tbEventManager::Fire(std::uint32_t bits) {
    if ((bits & Events::kApplyQueued) != 0) {
        ApplyQueuedChanges();
    }

    FireClock clock;
    std::uint32_t fireBits = bits;
    if ((bits & Events::kUpdate) != 0) {
        for (const std::unique_ptr<tbEventMessage>& message : m_Messages) {
            if (message->target != nullptr) {
                m_TargetedMessages.push_back(message.get());
            } else {
                // A broadcast of kReset (64) during a kUpdate (2) fire gives 66, so entries
                // listening only for kReset are called as well.
                fireBits |= message->bits;
            }
            // An expired message still counts in this fire and is deleted at its end. The start
            // time does not delay a message; it only sets when its lifetime runs out.
            if (clock.Expired(message->lifetime, message->startTime)) {
                m_ExpiredMessages.push_back(message.get());
            }
        }
    }

    // Indexed, and the entry re-read each time: a handler that breaks the
    // rules and removes entries at once must not make this walk touch them.
    for (std::size_t i = 0; i < m_Active.size(); ++i) {
        tbEventEntry* entry = m_Active[i];
        if (entry->TargetDied()) {
            continue;
        }
        const std::uint32_t mask = entry->GetEventMask();
        bool fires = (mask & fireBits) != 0;
        if (!fires) {
            fires = std::any_of(
                m_TargetedMessages.begin(), m_TargetedMessages.end(), [&](tbEventMessage* message) {
                    // Messages kept here have a target, so an entry without one never matches.
                    return (message->bits & mask) != 0 && message->target == entry->GetTarget();
                });
        }
        if (!fires) {
            continue;
        }
        if (entry->GetDelegate().IsEmpty()) {
            ShowFatalError(L"Delegate is empty");
        }
        entry->GetDelegate()(entry->GetArgument());
        // The slot is compared before the entry is read again, because the handler may have
        // removed it. Lifetime is checked only after a call, so an entry that is not woken stays
        // listed past its time.
        if (i < m_Active.size() && m_Active[i] == entry &&
            clock.Expired(entry->GetLifetime(), entry->GetStartTime())) {
            m_ExpiredEntries.push_back(entry);
        }
    }

    // Taken into a local because RemoveQueued can reach DeleteEntry, which erases from
    // m_ExpiredEntries.
    std::vector<tbEventEntry*> expired = std::move(m_ExpiredEntries);
    m_ExpiredEntries.clear();
    std::vector<tbEventEntry*> deleted;
    for (tbEventEntry* entry : expired) {
        if (std::find(deleted.begin(), deleted.end(), entry) != deleted.end()) {
            continue;
        }
        // Its expiry serves any removal queued for it in this fire.
        m_PendingRemovals.erase(std::remove(m_PendingRemovals.begin(), m_PendingRemovals.end(), entry),
                                m_PendingRemovals.end());
        if (entry->IsAutoDelete()) {
            // Noted before RemoveQueued, after which the entry may be gone and only its address
            // can be compared.
            deleted.push_back(entry);
        }
        RemoveQueued(entry);
    }

    // Emptied before the messages are freed, and so that a later fire without kUpdate finds no
    // targeted messages.
    m_TargetedMessages.clear();
    for (tbEventMessage* message : std::exchange(m_ExpiredMessages, {})) {
        const auto found = std::find_if(
            m_Messages.begin(), m_Messages.end(),
            [message](const std::unique_ptr<tbEventMessage>& owned) { return owned.get() == message; });
        if (found == m_Messages.end()) {
            platform::os::LogWarningOnce("Unable to find message to delete",
                                         "Tamber Error: Unable to find message to delete");
            continue;
        }
        m_Messages.erase(found);
    }
    return 1;
}

}  // namespace Tamber
