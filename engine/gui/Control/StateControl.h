#pragma once

#include <string>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/gui/Control/ControlState.h"

namespace Tamber {
class tbIParameters;
}

namespace Tamber::GUI {

// What the button, the radio group and the list share: a process that is
// its own default-state event manager, with a highlighted and a selected
// event manager beside it and the state with the one before it.
template <class Interface>
class tbStateControl : public Interface, public tbProcess, public tbEventManager {
public:
    const std::wstring& GetName() const override { return tbProcess::GetName(); }
    int GetState() const override { return m_State.current; }
    int GetPreviousState() const override { return m_State.previous; }
    tbEventManager* GetHighlightedEvents() override { return &m_HighlightedEvents; }
    tbEventManager* GetSelectedEvents() override { return &m_SelectedEvents; }

protected:
    explicit tbStateControl(const tbIParameters* desc) : tbProcess(desc) {}
    ~tbStateControl() override = default;

    // Fires Events::kShutdown on its own, then the highlighted, then the
    // selected event manager; the destructor of each control calls it first.
    void ShutDownStateEvents() {
        Fire(Events::kShutdown);
        m_HighlightedEvents.Fire(Events::kShutdown);
        m_SelectedEvents.Fire(Events::kShutdown);
    }
    // The event manager of the current state, or null for an unknown state.
    tbEventManager* StateEvents() {
        return EventsOfState(m_State.current, this, &m_HighlightedEvents, &m_SelectedEvents);
    }

    tbEventManager m_HighlightedEvents;
    tbEventManager m_SelectedEvents;
    tbControlState m_State;
};

}  // namespace Tamber::GUI
