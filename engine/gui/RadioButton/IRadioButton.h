#pragma once

#include "engine/gui/Control/IControl.h"

namespace Tamber {
class tbEventManager;
}

namespace Tamber::GUI {

// A group of controls of which one, the value's, is selected; the group sets
// its members' states every update. Operations return 1 unless a result is
// named.
class tbIRadioButton : public tbIControl {
public:
    virtual tbEventManager* GetHighlightedEvents() = 0;
    virtual tbEventManager* GetSelectedEvents() = 0;
    // The index of the selected member.
    virtual float GetValue() const = 0;
    virtual int SetValue(float value) = 0;
    // Appends a member; the group does not own it.
    virtual int AddControl(tbIControl* control) = 0;
    // Member `index`, or null.
    virtual tbIControl* GetControl(int index) const = 0;
    virtual int GetControlCount() const = 0;
};

}  // namespace Tamber::GUI
