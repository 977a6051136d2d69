#pragma once

#include <memory>
#include <string>

namespace platform::input::testing {

// A game controller that exists only in SDL (its virtual joystick driver,
// which works under the offscreen video driver): a test sets its raw values
// and the game-pad layer reads it as a real pad. Attached while it lives.
class VirtualGamePad {
public:
    enum class Axis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
    enum class Button { A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, Up, Down, Left, Right };

    // Null, with `error` set, when SDL cannot attach one.
    static std::unique_ptr<VirtualGamePad> Attach(std::string& error);
    ~VirtualGamePad();
    VirtualGamePad(const VirtualGamePad&) = delete;
    VirtualGamePad& operator=(const VirtualGamePad&) = delete;

    // Raw SDL values: sticks -32768 .. 32767, triggers 0 .. 32767.
    void SetAxis(Axis axis, int raw);
    void SetButton(Button button, bool down);
    // Releases the d-pad.
    void CentreDirections();

private:
    explicit VirtualGamePad(void* joystick) : m_joystick(joystick) {}
    void* m_joystick;
};

}  // namespace platform::input::testing
