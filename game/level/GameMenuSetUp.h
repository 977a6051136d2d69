#pragma once

#include <array>
#include <string_view>

#include "game/level/ControllerCueTables.h"

namespace Tamber {

class tbINode;

// Fills the controller-cue `slots` with instance 0 of each slot's picture,
// from the pad table when `joystickPresent`, else from the keyboard table;
// slots the table does not name, and slots whose picture does not exist,
// are null. A missing picture is logged once by name, naming `menuFile`.
// Needs the GUI manager.
void FillControllerCue(std::array<tbINode*, kControllerCueSlots>& slots, bool joystickPresent,
                       std::wstring_view menuFile);

}  // namespace Tamber
