#pragma once

#include <string>

#include "engine/core/Parameters/IParameters.h"

namespace Tamber::GUI {
class tbIMenu;
}

namespace Tamber::Project {

// What a "tbProject" is made from: its name (the Desc's), the scene project
// file it reads, and the menu drawn while it loads.
struct tbDescProject : tbDesc<tbDescProject> {
    using tbDesc::tbDesc;
    // Empty: the project reads nothing.
    std::wstring fileName;
    // Not owned; null for no loading screen.
    GUI::tbIMenu* loadingMenu = nullptr;
};

}  // namespace Tamber::Project
