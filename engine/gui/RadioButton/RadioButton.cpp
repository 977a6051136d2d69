/*
 * Drives a set of controls so that at most one is selected. SetValue only stores a number;
 * OnUpdate applies it to the members through ApplyValue and then updates the events of the group's
 * own state, which OnRender draws. A state set on a member from elsewhere lasts only until the
 * group's next update.
 */
#include "engine/gui/RadioButton/RadioButton.h"

#include "engine/core/Node/RequireDesc.h"
#include "engine/gui/Control/ControlDesc.h"
#include "engine/gui/Control/ControlValue.h"

namespace Tamber::GUI {

tbRadioButton::tbRadioButton(const tbIParameters* desc)
    : tbStateControl(&RequireDesc<tbDescRadioButton>(desc, L"RadioButton constructor error")) {}

tbRadioButton::~tbRadioButton() {
    ShutDownStateEvents();
}

int tbRadioButton::SetState(int state) {
    m_State.Set(state);
    return 1;
}

int tbRadioButton::SetValue(float value) {
    m_Value = value;
    return 1;
}

int tbRadioButton::AddControl(tbIControl* control) {
    // The bare pointer is used at each update, so the control must stay alive as long as the group
    // is updated.
    m_Members.push_back(control);
    return 1;
}

tbIControl* tbRadioButton::GetControl(int index) const {
    if (index < 0 || index >= GetControlCount()) {
        return nullptr;
    }
    return m_Members[static_cast<std::size_t>(index)];
}

int tbRadioButton::ApplyValue() {
    // A value of 1.7 selects member 1. With three members, a value of 5 matches none and all go to
    // kDefault.
    const int selected = IntegerPart(m_Value);
    for (int i = 0; i < GetControlCount(); ++i) {
        m_Members[static_cast<std::size_t>(i)]->SetState(i == selected ? kSelected : kDefault);
    }
    return 1;
}

int tbRadioButton::RegisterEvents(tbIEventManager* eventManager) {
    eventManager->Subscribe(Events::kUpdate, MakeDelegate(this, &tbRadioButton::OnUpdate), this);
    eventManager->Subscribe(Events::kRender, MakeDelegate(this, &tbRadioButton::OnRender), this);
    return 1;
}

int tbRadioButton::OnUpdate(std::uintptr_t) {
    ApplyValue();
    if (tbEventManager* events = StateEvents()) {
        events->Fire(Events::kApplyQueuedAndUpdate);
    }
    return 1;
}

int tbRadioButton::OnRender(std::uintptr_t) {
    if (tbEventManager* events = StateEvents()) {
        events->Fire(Events::kRender);
    }
    return 1;
}

}  // namespace Tamber::GUI
