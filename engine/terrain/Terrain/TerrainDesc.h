#pragma once

#include <string>

#include "engine/core/Parameters/IParameters.h"

namespace Tamber::Terrain {

// What "tbTerrain" is made from: its name, the height map's data name, the
// name of the existing material it draws with, and the colour map (second)
// and mask (third) data names.
struct tbDescTerrain : tbDesc<tbDescTerrain> {
    std::wstring heightMap;
    std::wstring material;
    std::wstring secondMap;
    std::wstring thirdMap;
};

}  // namespace Tamber::Terrain
