#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tools::assetgen {

// Compresses 0xAARRGGBB pixels (rows from the top, width and height
// multiples of 4) into DXT1 blocks in row order of blocks, opaque: per block
// the brightest and darkest texels are the end points and every texel takes
// the nearest of the four palette colours.
std::vector<std::uint8_t> EncodeDxt1(std::span<const std::uint32_t> argb, int width, int height);

}  // namespace tools::assetgen
