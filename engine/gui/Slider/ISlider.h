#pragma once

#include "engine/gui/Control/IControl.h"

namespace Tamber::GUI {

// A slider holding a value in 0..1, moved by the right and left inputs while
// highlighted; its dials show the value. Operations return 1 unless a result
// is named.
class tbISlider : public tbIControl {
public:
    virtual float GetValue() const = 0;
    // Clamped to 0..1; the dials follow at once.
    virtual int SetValue(float value) = 0;
};

}  // namespace Tamber::GUI
