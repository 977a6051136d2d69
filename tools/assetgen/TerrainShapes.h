#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/assetgen/TextureDescription.h"

namespace tools::assetgen {

// The texture commands that shape ground: height maps (grey, one byte a
// height step) and the ground's colour textures.
//   noise <seed> <cell> <low> <high>   smooth value noise over the whole
//                                      texture, `cell` texels between lattice
//                                      points (plus an octave at half the
//                                      cell), each texel between the colours
//                                      low and high; the same seed gives the
//                                      same texels
//   bump <x> <y> <radius> <rise>       adds `rise` (-255 to 255) to red,
//                                      green and blue within `radius` texels
//                                      of (x, y), falling smoothly to 0 at
//                                      the rim; clamped to 0..255
//   flat <x> <y> <w> <h> <c> <margin>  the rectangle becomes colour c
//                                      exactly; within `margin` texels of it
//                                      the texels blend smoothly toward c
// Nothing when `words` is not one of them; else an empty string on success
// or what is wrong.
std::optional<std::string> ParseShapeCommand(const std::vector<std::string_view>& words,
                                             TextureDescription& d);

// One command of a table of texture commands: its name, how many values
// follow it, and what paints it (an empty string, or what is wrong).
struct ShapeCommand {
    std::string_view name;
    std::size_t values;
    std::string (*paint)(const std::vector<std::string_view>& words, TextureDescription& d);
};

// Runs the command of `table` that `words` names. Nothing when none does;
// else what it returns, or what is wrong with the count of its values.
std::optional<std::string> RunShapeCommand(std::span<const ShapeCommand> table,
                                           const std::vector<std::string_view>& words, TextureDescription& d);

// Channel-wise a + t (b - a) of two AARRGGBB colours, rounded.
std::uint32_t Blend(std::uint32_t a, std::uint32_t b, float t);

// The texel at (x, y), which must lie in the texture.
std::uint32_t& Texel(TextureDescription& d, int x, int y);

// The noise of `seed` at texel (x, y) for lattice cells of `cell` texels,
// from 0 to 1.
float SmoothNoise(std::uint32_t seed, int cell, int x, int y);

}  // namespace tools::assetgen
