#pragma once

#include <string>

#include "engine/core/Parameters/IParameters.h"

namespace Tamber::Terrain {

// What "tbTerrainMeshData" is made from: its name and the data names of the
// height map, the colour map (second) and the mask (third).
struct tbDescTerrainMeshData : tbDesc<tbDescTerrainMeshData> {
    std::wstring heightMap;
    std::wstring secondMap;
    std::wstring thirdMap;
};

}  // namespace Tamber::Terrain
