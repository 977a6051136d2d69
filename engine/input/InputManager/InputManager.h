#pragma once

#include "engine/core/StandInManager/StandInManager.h"
#include "engine/input/InputManager/IInputManager.h"

namespace Tamber::Input {

// "InputManager" until its subsystem is built: a manager that holds nothing and
// does nothing, so that the application's lifecycle runs through it.
class tbInputManager : public tbStandInManager<tbIInputManager, tbInputManager> {
public:
    tbInputManager() : tbStandInManager(L"InputManager") {}
};

}  // namespace Tamber::Input
