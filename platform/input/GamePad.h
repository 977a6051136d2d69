#pragma once

#include <array>
#include <memory>
#include <string>

namespace platform::input {

// One reading of a game pad in the shape the engine's joystick code expects:
// axes in -1000 .. 1000 (y down positive), the triggers folded into z (left
// minus right), the d-pad as a hat in hundredths of degrees clockwise from up
// (kHatCentred when no direction is held), and the buttons in the order A, B,
// X, Y, left shoulder, right shoulder, back, start.
struct GamePadState {
    static constexpr int kHatCentred = -1;
    static constexpr int kButtonCount = 8;

    int x = 0;
    int y = 0;
    int z = 0;
    int rx = 0;
    int ry = 0;
    int hat = kHatCentred;
    std::array<bool, kButtonCount> buttons{};
};

// One open game pad. Main thread only.
class GamePad {
public:
    virtual ~GamePad() = default;
    // The pad's current state; false, `state` untouched, while the pad is gone.
    virtual bool Read(GamePadState& state) = 0;
    // One attempt to get a pad back after Read failed (the same one, or the
    // first recognised pad plugged in since); true when there is one again.
    virtual bool Reacquire() = 0;
};

// What opening found: a pad, only once its whole set-up succeeded; no pad
// and no error when none is attached; no pad and an error when the set-up
// failed.
struct GamePadOpening {
    std::unique_ptr<GamePad> pad;
    std::string error;
};

// Opens the first recognised game controller, over SDL's game-controller
// subsystem (started here, stopped with the pad).
GamePadOpening OpenFirstGamePad();

// Scales a raw SDL axis value (-32768 .. 32767) to -1000 .. 1000: truncated,
// then clamped.
int ScaleGamePadAxis(int raw);

}  // namespace platform::input
