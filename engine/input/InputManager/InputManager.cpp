#include "engine/input/InputManager/InputManager.h"

namespace Tamber::Input {

int tbInputManager::Shutdown() {
    delete this;
    return 1;
}

}  // namespace Tamber::Input
