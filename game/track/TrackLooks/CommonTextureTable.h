#pragma once

#include <array>
#include <string_view>

namespace Tamber {

// The common textures the track rows use by index; the material of row i is
// named "Common" followed by its path.
inline constexpr std::array<std::string_view, 12> kCommonTextureTable = {
    "\\Textures\\stair.tga",    "\\Textures\\nd_arrow.tga", "\\Textures\\road_1.tga",
    "\\Textures\\lf3_rgb.tga",  "\\Textures\\chain.tga",    "\\Textures\\chain_2.tga",
    "\\Textures\\pan_wh64.tga", "\\Textures\\i_bridge.tga", "\\Textures\\i2_1_br3.tga",
    "\\Textures\\i2_1_br3.tga", "\\Textures\\stairA.tga",   "\\Textures\\stairB.tga",
};

// Rows the track code names.
inline constexpr int kCommonStair = 0;
inline constexpr int kCommonLensFlare = 3;
inline constexpr int kCommonChain = 4;

}  // namespace Tamber
