#pragma once

#include <string>
#include <utility>

#include "engine/core/Parameters/IParameters.h"

namespace Tamber::GUI {

// What makes a "tbPicture": its name and the name of an existing material.
struct tbDescPicture : tbDesc<tbDescPicture> {
    tbDescPicture(std::wstring name, std::wstring materialName)
        : tbDesc(std::move(name)), materialName(std::move(materialName)) {}

    std::wstring materialName;
};

}  // namespace Tamber::GUI
