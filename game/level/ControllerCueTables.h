#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace Tamber {

// The controller-cue slots by number: slot k holds instance 0 of the picture
// "RG5_" + cue + " Picture". The stunt goal panel shows them by slot.
inline constexpr std::size_t kControllerCueSlots = 26;

// Without a game controller, every slot. Slots 13 to 25 are the first
// thirteen again in the order the inverted stick asks for them.
inline constexpr std::array<std::wstring_view, kControllerCueSlots> kKeyboardCues{{
    L"Loop",
    L"CorkscrewRight",
    L"CorkscrewLeft",
    L"BarrelRoll",
    L"OutsideLoop",
    L"InclineLoop",
    L"OutsideInclineLoop",
    L"OutsideCorkscrewRight",
    L"OutsideCorkscrewLeft",
    L"ClimbingBarrelRoll",
    L"DivingBarrelRoll",
    L"Helix",
    L"TallHelix",
    L"OutsideLoop",
    L"OutsideCorkscrewRight",
    L"OutsideCorkscrewLeft",
    L"BarrelRoll",
    L"Loop",
    L"OutsideInclineLoop",
    L"InclineLoop",
    L"CorkscrewRight",
    L"CorkscrewLeft",
    L"DivingBarrelRoll",
    L"ClimbingBarrelRoll",
    L"Helix",
    L"TallHelix",
}};

// With a game controller, slots 0 to 21; the last four stay empty.
inline constexpr std::array<std::wstring_view, 22> kPadCues{{
    L"BaseController",
    L"Down1",
    L"Down2",
    L"Down3",
    L"Down4",
    L"Left1",
    L"Left2",
    L"Left3",
    L"Left4",
    L"LeftUnpressed",
    L"Right1",
    L"Right2",
    L"Right3",
    L"Right4",
    L"RightUnpressed",
    L"StickUnpressed",
    L"Up1",
    L"Up2",
    L"Up3",
    L"Up4",
    L"Y1",
    L"Y2",
}};

}  // namespace Tamber
