#pragma once

#include <cstdint>
#include <string>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/gui/Button/IButton.h"
#include "engine/gui/Control/ControlState.h"

namespace Tamber {
class tbIParameters;
}

namespace Tamber::GUI {

struct tbDescButton;

// A button, "tbButton". Each frame it updates and draws the event manager of
// its state: its own for state 0, the highlighted or selected events for 1
// and 2, the disabled events whatever the state while disabled.
class tbButton : public tbIButton, public tbProcess, public tbEventManager {
public:
    // A missing Desc is the fatal "Button constructor error".
    explicit tbButton(const tbIParameters* desc);
    // Fires Events::kShutdown on its own and each state's event manager.
    ~tbButton() override;

    const std::wstring& GetName() const override { return tbProcess::GetName(); }
    int GetState() const override { return m_State.current; }
    int GetPreviousState() const override { return m_State.previous; }
    int SetState(int state) override;
    tbEventManager* GetHighlightedEvents() override { return &m_HighlightedEvents; }
    tbEventManager* GetSelectedEvents() override { return &m_SelectedEvents; }
    tbEventManager* GetDisabledEvents() override { return &m_DisabledEvents; }
    int GetCount() const override { return m_Count; }
    int SetCount(int count) override;
    int IsEnabled() const override { return m_Enabled; }
    int SetEnabled(int flag) override;

    // Subscribes OnUpdate to Events::kUpdate and OnRender to Events::kRender
    // of `eventManager`.
    int RegisterEvents(tbIEventManager* eventManager) override;
    // Fires Events::kApplyQueuedAndUpdate on the current state's events.
    int OnUpdate(std::uintptr_t argument);
    // Fires Events::kRender on the current state's events.
    int OnRender(std::uintptr_t argument);

private:
    explicit tbButton(const tbDescButton& desc);
    // The event manager of the current state, or null for an unknown state.
    tbEventManager* CurrentEvents();

    tbEventManager m_HighlightedEvents;
    tbEventManager m_SelectedEvents;
    tbEventManager m_DisabledEvents;
    tbControlState m_State;
    int m_Count = 0;
    int m_Enabled = 1;
};

}  // namespace Tamber::GUI
