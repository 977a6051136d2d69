#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/terrain/TerrainMeshData/TerrainPatches.h"

namespace terrain_test {

// Patches built at height scale 1 from a width x height grey map: every
// byte but alpha (255) of texel (column, row) is `byte(column, row)`.
inline Tamber::Terrain::tbTerrainPatches Patches(int width, int height,
                                                 const std::function<int(int column, int row)>& byte) {
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const auto value = static_cast<std::uint8_t>(byte(column, row));
            std::uint8_t* texel = &bits[(static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                                         static_cast<std::size_t>(column)) *
                                        4];
            texel[0] = value;
            texel[1] = value;
            texel[2] = value;
            texel[3] = 255;
        }
    }
    return Tamber::Terrain::BuildPatches({bits.data(), width * 4, width, height}, 1.0f, 30.0f);
}

}  // namespace terrain_test
