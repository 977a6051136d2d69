#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Parameters/IParameters.h"

namespace Tamber::Material {

// What a texture is made from: its name, its file names (the first is
// loaded; a volume texture counts them) and a resource id (-1: from the file).
struct tbDescTexture : tbDesc<tbDescTexture> {
    tbDescTexture() = default;
    tbDescTexture(std::wstring textureName, std::vector<std::wstring> files, int id)
        : tbDesc(std::move(textureName)), fileNames(std::move(files)), resourceId(id) {}

    std::vector<std::wstring> fileNames;
    int resourceId = -1;
};

}  // namespace Tamber::Material
