#pragma once

#include <string>
#include <utility>

#include "engine/core/Parameters/IParameters.h"

namespace Tamber::GUI {

// What makes a "tbMenu": its name, its menu file and the page file shown
// first (empty: the file's own choice).
struct tbDescMenu : tbDesc<tbDescMenu> {
    tbDescMenu(std::wstring name, std::wstring fileName, std::wstring startPage)
        : tbDesc(std::move(name)), fileName(std::move(fileName)), startPage(std::move(startPage)) {}

    std::wstring fileName;
    std::wstring startPage;
};

}  // namespace Tamber::GUI
