#include "engine/gui/GUIManager/GUIManager.h"

namespace Tamber::GUI {

int tbGUIManager::Shutdown() {
    delete this;
    return 1;
}

}  // namespace Tamber::GUI
