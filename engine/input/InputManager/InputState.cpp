/*
 * Puts an input record in its resting state and looks its values up by number. The lookup
 * subtracts the start of a range to get an array index, and the ranges follow kButtonCount, so a
 * change to that count shifts the numbers of the previous buttons.
 */
#include "engine/input/InputManager/InputState.h"

#include <algorithm>
#include <iterator>

namespace Tamber::Input {
namespace {

constexpr int kFirstButtonValue = 4;
// 4 + 21 = 25, so index 27 reads PreviousButtons[2].
constexpr int kFirstPreviousButtonValue = kFirstButtonValue + tbInputState::kButtonCount;
constexpr int kCursorXValue = 109;
constexpr int kCursorYValue = 110;

}  // namespace

void tbInputState::Reset() {
    std::fill(std::begin(Axes), std::end(Axes), 0.0f);
    std::fill(std::begin(Buttons), std::end(Buttons), 0);
    std::fill(std::begin(PreviousButtons), std::end(PreviousButtons), 0);
    TriggerMarker = -1.0f;
    RightTrigger = 0.0f;
    LeftTrigger = 0.0f;
    AimActive = 0;
    AimOnTarget = 0;
    AimObject = 0;
    AimPoint = {0.0f, 1.0f, 0.0f};
    AimUp = {0.0f, 1.0f, 0.0f};
    AimHitPoint = {0.0f, 0.0f, 0.0f};
    // Both cursors start at the middle, so the first comparison of the two shows no movement.
    Cursor[0] = Cursor[1] = 0.5f;
    PreviousCursor[0] = PreviousCursor[1] = 0.5f;
}

float tbInputState::GetValue(int index) const {
    if (index >= 0 && index < kAxisCount) {
        return Axes[index];
    }
    if (index >= kFirstButtonValue && index < kFirstPreviousButtonValue) {
        return static_cast<float>(Buttons[index - kFirstButtonValue]);
    }
    if (index >= kFirstPreviousButtonValue && index < kFirstPreviousButtonValue + kButtonCount) {
        return static_cast<float>(PreviousButtons[index - kFirstPreviousButtonValue]);
    }
    if (index == kCursorXValue) {
        return Cursor[0];
    }
    if (index == kCursorYValue) {
        return Cursor[1];
    }
    return 0.0f;
}

}  // namespace Tamber::Input
