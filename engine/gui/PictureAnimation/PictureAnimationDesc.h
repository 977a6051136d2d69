#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Parameters/IParameters.h"

namespace Tamber::GUI {

// What makes a "tbPictureAnimation": its name and frame texture file names.
struct tbDescPictureAnimation : tbDesc<tbDescPictureAnimation> {
    tbDescPictureAnimation(std::wstring name, std::vector<std::wstring> frameFiles)
        : tbDesc(std::move(name)), frameFiles(std::move(frameFiles)) {}

    std::vector<std::wstring> frameFiles;
};

}  // namespace Tamber::GUI
