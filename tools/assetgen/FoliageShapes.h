#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/assetgen/TextureDescription.h"

namespace tools::assetgen {

// The texture commands of the trees and the grass. Each draws the same
// texels for the same seed.
//   leaves <seed> <per cell> <low> <high>   a cluster of `per cell` leaves
//                                           in each cell of a 2 x 2 atlas,
//                                           each leaf a colour between low
//                                           and high, darker along its
//                                           midrib; the texels between the
//                                           leaves are left as they were
//   blades <seed> <count> <low> <high>      `count` grass blades rising from
//                                           the bottom edge
//   bark <seed> <low> <high>                furrowed bark running down the
//                                           texture, low in the furrows
//   barknormal <seed> <depth>               the tangent-space normal map of
//                                           the bark of that seed, furrows
//                                           `depth` texels deep
// Nothing when `words` is not one of them; else an empty string on success
// or what is wrong.
std::optional<std::string> ParseFoliageCommand(const std::vector<std::string_view>& words,
                                               TextureDescription& d);

// The bark's height at texel (x, y), from 0 (the bottom of a furrow) to 1;
// negative coordinates read as 0.
float BarkHeight(std::uint32_t seed, int x, int y);

}  // namespace tools::assetgen
