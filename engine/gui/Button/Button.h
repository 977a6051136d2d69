#pragma once

#include <cstdint>

#include "engine/core/EventManager/EventManager.h"
#include "engine/gui/Button/IButton.h"
#include "engine/gui/Control/StateControl.h"

namespace Tamber {
class tbIParameters;
}

namespace Tamber::GUI {

// A button, "tbButton". Each frame it updates and draws the event manager of
// its state: its own for state 0, the highlighted or selected events for 1
// and 2, the disabled events whatever the state while disabled.
class tbButton : public tbStateControl<tbIButton> {
public:
    // A missing Desc is the fatal "Button constructor error".
    explicit tbButton(const tbIParameters* desc);
    // Fires Events::kShutdown on its own and each state's event manager.
    ~tbButton() override;

    int SetState(int state) override;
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
    // The event manager of the current state, or null for an unknown state.
    tbEventManager* CurrentEvents();

    tbEventManager m_DisabledEvents;
    int m_Count = 0;
    int m_Enabled = 1;
};

}  // namespace Tamber::GUI
