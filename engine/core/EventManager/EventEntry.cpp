/*
 * Holds one subscription: what to call, for which events and when, plus the process it belongs to.
 * A weak life token is kept beside the raw target pointer, so the entry can tell that the process
 * has died without touching it.
 */
#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/IProcess.h"

namespace Tamber {

tbEventEntry::tbEventEntry(tbEventManager* owner, std::uint32_t mask, tbDelegate delegate, tbIProcess* target,
                           std::uintptr_t argument, float lifetime, float startTime, int position,
                           int autoDelete)
    : m_EventMask(mask),
      m_Delegate(delegate),
      m_Target(target),
      m_TargetLife(target != nullptr ? target->GetLifeToken() : std::weak_ptr<const void>()),
      m_HadTarget(target != nullptr),
      m_Owner(owner),
      m_Lifetime(lifetime),
      m_StartTime(startTime),
      m_Argument(argument),
      m_Position(position),
      m_AutoDelete(autoDelete) {}

tbIEventManager* tbEventEntry::GetEventManager() const {
    return m_Owner;
}

int tbEventEntry::DetachTarget() {
    // The life token stays: a process that dies after releasing its entries
    // must still not be called through them.
    m_Target = nullptr;
    return 1;
}

int tbEventEntry::SetEventMask(std::uint32_t mask) {
    m_EventMask = mask;
    return 1;
}

int tbEventEntry::SetStartTime(float seconds) {
    m_StartTime = seconds;
    return 1;
}

// Null for an entry made without a target, after DetachTarget, or once the process has died.
tbIProcess* tbEventEntry::LiveTarget() const {
    return m_Target != nullptr && !m_TargetLife.expired() ? m_Target : nullptr;
}

// An entry made without a target also has an expired token, so m_HadTarget tells the two cases
// apart.
bool tbEventEntry::TargetDied() const {
    return m_HadTarget && m_TargetLife.expired();
}

}  // namespace Tamber
