#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/input_testing/VirtualGamePad.h"

namespace application_test {

// A game controller for whole-program tests: SDL's virtual controller,
// attached while this lives. Attach it before the program starts: the input
// manager opens the first recognised controller at its start-up
// (platform::input::OpenFirstGamePad), so the game then has this one as it
// would a real pad, with the pad pages, pictures and cues that go with it.
// A failed attach is a test failure; Attached() then says false and the
// setters do nothing.
class VirtualController {
public:
    using Axis = platform::input::testing::VirtualGamePad::Axis;
    using Button = platform::input::testing::VirtualGamePad::Button;

    VirtualController() {
        std::string error;
        m_Pad = platform::input::testing::VirtualGamePad::Attach(error);
        if (m_Pad == nullptr) {
            ADD_FAILURE() << "SDL's virtual game controller could not be attached: " << error;
        }
    }

    bool Attached() const { return m_Pad != nullptr; }

    // Raw SDL values: sticks -32768 .. 32767, triggers 0 .. 32767. The game
    // reads them at its next input update.
    void SetAxis(Axis axis, int raw) {
        if (m_Pad != nullptr) {
            m_Pad->SetAxis(axis, raw);
        }
    }
    void SetButton(Button button, bool down) {
        if (m_Pad != nullptr) {
            m_Pad->SetButton(button, down);
        }
    }
    // Every axis back to rest and every button up.
    void Release() {
        if (m_Pad == nullptr) {
            return;
        }
        for (Axis axis :
             {Axis::LeftX, Axis::LeftY, Axis::RightX, Axis::RightY, Axis::LeftTrigger, Axis::RightTrigger}) {
            m_Pad->SetAxis(axis, 0);
        }
        for (Button button : {Button::A, Button::B, Button::X, Button::Y, Button::Back, Button::Start,
                              Button::LeftShoulder, Button::RightShoulder}) {
            m_Pad->SetButton(button, false);
        }
        m_Pad->CentreDirections();
    }

private:
    std::unique_ptr<platform::input::testing::VirtualGamePad> m_Pad;
};

// A controller when `attached`, none otherwise: for tables of cases that run
// with and without one.
inline std::unique_ptr<VirtualController> ControllerIf(bool attached) {
    return attached ? std::make_unique<VirtualController>() : nullptr;
}

}  // namespace application_test
