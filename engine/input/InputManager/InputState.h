#pragma once

#include <cstdint>

#include "platform/math/Types.h"

namespace Tamber::Input {

// One input record: what the keyboard and mouse or the game controller said
// at the latest poll, in the form every reader of input shares. Axes run
// -1 .. 1 with up positive for stick and mouse; a button is 1 while down; a
// press is a button at 1 whose previous entry is 0. The triggers run
// 0 .. 1000. The aim fields are written by the hover tank's aiming.
struct tbInputState {
    static constexpr int kAxisCount = 4;
    static constexpr int kButtonCount = 21;

    float Axes[kAxisCount];
    std::int32_t Buttons[kButtonCount];
    std::int32_t PreviousButtons[kButtonCount];
    // -1 while keyboard and mouse feed the record, 0 after a game-controller poll.
    float TriggerMarker;
    float RightTrigger;
    float LeftTrigger;
    std::int32_t AimActive;
    std::int32_t AimOnTarget;
    // The identifier of the object the aiming ray hit: pointer-sized.
    std::intptr_t AimObject;
    platform::math::Vec3 AimPoint;
    platform::math::Vec3 AimUp;
    platform::math::Vec3 AimHitPoint;
    // Across the window or screen, 0 at the left and top, 1 at the right and bottom.
    float Cursor[2];
    float PreviousCursor[2];

    // The values a record holds after a reset.
    void Reset();

    // A value by its index, as data files address the record: 0-3 the axes,
    // 4-24 the buttons, 25-45 the previous buttons, 109 and 110 the
    // cursor's x and y; 0 for any other index.
    float GetValue(int index) const;
};

}  // namespace Tamber::Input
