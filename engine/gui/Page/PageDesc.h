#pragma once

#include <string>
#include <utility>

#include "engine/core/Parameters/IParameters.h"

namespace Tamber::GUI {

// What makes a "tbPage": its name and its page file.
struct tbDescPage : tbDesc<tbDescPage> {
    tbDescPage(std::wstring name, std::wstring fileName)
        : tbDesc(std::move(name)), fileName(std::move(fileName)) {}

    std::wstring fileName;
};

}  // namespace Tamber::GUI
