#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/EventManager/EventManager.h"
#include "engine/gui/Control/StateControl.h"
#include "engine/gui/RadioButton/IRadioButton.h"

namespace Tamber {
class tbIParameters;
}

namespace Tamber::GUI {

// A radio group, "tbRadioButton": each update selects the member of its
// value and puts every other member in state 0, then ticks the event manager
// of its own state.
class tbRadioButton : public tbStateControl<tbIRadioButton> {
public:
    // A missing Desc is the fatal "RadioButton constructor error".
    explicit tbRadioButton(const tbIParameters* desc);
    // Fires Events::kShutdown on its own and each state's event manager.
    ~tbRadioButton() override;

    int SetState(int state) override;
    float GetValue() const override { return m_Value; }
    int SetValue(float value) override;
    int AddControl(tbIControl* control) override;
    tbIControl* GetControl(int index) const override;
    int GetControlCount() const override { return static_cast<int>(m_Members.size()); }

    // Member i in state 2 when i is the value's integer part, else 0.
    int ApplyValue();

    int RegisterEvents(tbIEventManager* eventManager) override;
    int OnUpdate(std::uintptr_t argument);
    int OnRender(std::uintptr_t argument);

private:
    float m_Value = 0.0f;
    std::vector<tbIControl*> m_Members;
};

}  // namespace Tamber::GUI
