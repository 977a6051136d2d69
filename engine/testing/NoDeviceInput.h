#pragma once

#include <cstddef>

#include "engine/input/InputManager/InputManager.h"
#include "engine/input/InputManager/InputState.h"

namespace Tamber::Testing {

// An input manager without devices, for what only asks it questions: no game
// controller unless the test says so, and record 0 holds what the test
// writes. Register it as the tbInputManager.
class tbNoDeviceInputManager : public Input::tbInputManager {
public:
    int Initialize() override {
        InitializeCommon();
        return 1;
    }
    void SetJoystickPresent(bool present) { m_JoystickPresent = present ? 1 : 0; }
    // Holds or releases digital input `button` of record 0.
    void Hold(std::size_t button, bool held) { GetState(0)->Buttons[button] = held ? 1 : 0; }

protected:
    int Poll() override { return 1; }
    void CentrePointer() override {}
    void CloseDevices() override {}
};

}  // namespace Tamber::Testing
