/*
 * Turns the button's frame events into events on the manager that matches its state, so what is
 * subscribed there updates and draws. The state only selects the target: setting it fires nothing
 * by itself.
 */
#include "engine/gui/Button/Button.h"

#include "engine/core/Node/RequireDesc.h"
#include "engine/gui/Control/ControlDesc.h"

namespace Tamber::GUI {

tbButton::tbButton(const tbIParameters* desc)
    : tbStateControl(&RequireDesc<tbDescButton>(desc, L"Button constructor error")) {}

tbButton::~tbButton() {
    ShutDownStateEvents();
    // ShutDownStateEvents covers the three managers of the base; this fourth one belongs to the
    // button.
    m_DisabledEvents.Fire(Events::kShutdown);
}

int tbButton::SetState(int state) {
    m_State.Set(state);
    return 1;
}

int tbButton::SetCount(int count) {
    m_Count = count;
    return 1;
}

int tbButton::SetEnabled(int flag) {
    m_Enabled = flag != 0 ? 1 : 0;
    return 1;
}

int tbButton::RegisterEvents(tbIEventManager* eventManager) {
    eventManager->Subscribe(Events::kUpdate, MakeDelegate(this, &tbButton::OnUpdate), this);
    eventManager->Subscribe(Events::kRender, MakeDelegate(this, &tbButton::OnRender), this);
    return 1;
}

tbEventManager* tbButton::CurrentEvents() {
    // Tested before the state, which is kept, so enabling the button again returns to it.
    if (m_Enabled == 0) {
        return &m_DisabledEvents;
    }
    return StateEvents();
}

int tbButton::OnUpdate(std::uintptr_t) {
    // SetState stores values unchecked; with one outside 0 to 2 nothing is fired.
    if (tbEventManager* events = CurrentEvents()) {
        events->Fire(Events::kApplyQueuedAndUpdate);
    }
    return 1;
}

int tbButton::OnRender(std::uintptr_t) {
    if (tbEventManager* events = CurrentEvents()) {
        events->Fire(Events::kRender);
    }
    return 1;
}

}  // namespace Tamber::GUI
