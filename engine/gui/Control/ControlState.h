#pragma once

#include "engine/gui/Control/IControl.h"

namespace Tamber {
class tbEventManager;
}

namespace Tamber::GUI {

// A control's state and the one it had before the last change.
struct tbControlState {
    // Always moves the current state to the previous one, even when unchanged.
    void Set(int next) {
        previous = current;
        current = next;
    }
    // Takes only a different state; answers whether it changed.
    bool Change(int next) {
        if (next == current) {
            return false;
        }
        Set(next);
        return true;
    }

    int current = tbIControl::kDefault;
    int previous = tbIControl::kDefault;
};

// The event manager a control ticks in `state`: its own for the default
// state, the highlighted or selected one, none for any other value.
inline tbEventManager* EventsOfState(int state, tbEventManager* own, tbEventManager* highlighted,
                                     tbEventManager* selected) {
    switch (state) {
        case tbIControl::kDefault:
            return own;
        case tbIControl::kHighlighted:
            return highlighted;
        case tbIControl::kSelected:
            return selected;
        default:
            return nullptr;
    }
}

}  // namespace Tamber::GUI
