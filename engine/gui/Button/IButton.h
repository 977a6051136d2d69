#pragma once

#include "engine/gui/Control/IControl.h"

namespace Tamber {
class tbEventManager;
}

namespace Tamber::GUI {

// A menu button: its own event manager carries what it shows by default, one
// event manager per further state carries the rest. Game code subscribes
// handlers with mask Events::kUpdate to the selected events; they run every
// frame the button is selected. Operations return 1 unless a result is named.
class tbIButton : public tbIControl {
public:
    virtual tbEventManager* GetHighlightedEvents() = 0;
    virtual tbEventManager* GetSelectedEvents() = 0;
    // Shown whatever the state while the button is disabled.
    virtual tbEventManager* GetDisabledEvents() = 0;
    // The selection counter, which mouse selection advances.
    virtual int GetCount() const = 0;
    virtual int SetCount(int count) = 0;
    virtual int IsEnabled() const = 0;
    virtual int SetEnabled(int flag) = 0;
};

}  // namespace Tamber::GUI
