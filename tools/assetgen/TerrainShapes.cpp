/*
 * Paints noise, round bumps and flattened rectangles into a texture description's pixel array, one
 * command line at a time. The dispatcher finds the first word in a table, checks the number of
 * values and only then calls the painter, so a painter can index its words without checking their
 * count. Each painter validates its values before it touches a texel, and returns an empty string
 * on success or a message. Later commands work on what earlier ones left, so their order matters.
 * The pixel array must already have its full size.
 */
#include "tools/assetgen/TerrainShapes.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "tools/assetgen/DescriptionWords.h"

namespace tools::assetgen {
namespace {

// A lattice value from 0 to 1: a few rounds of an integer mix of the point
// and the seed.
float LatticeValue(std::uint32_t seed, int x, int y) {
    // Unsigned arithmetic wraps, so the products are defined for any seed and point, and the same
    // inputs give the same value on every run.
    std::uint32_t h = seed * 0x9E3779B9u ^ static_cast<std::uint32_t>(x) * 0x85EBCA6Bu ^
                      static_cast<std::uint32_t>(y) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    // A float holds every 24-bit integer exactly, hence the mask; dividing by the largest one
    // makes both 0 and 1 reachable.
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
}

// Keeps 0 and 1 in place with zero slope at both ends; 0.25 gives 0.0625 * 2.5 = 0.15625.
float Smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

// Bilinear between lattice values, eased so that the slopes meet.
float ValueNoise(std::uint32_t seed, int cell, int x, int y) {
    // Needs x and y of at least 0, as division and remainder truncate toward zero. With cell 8, x
    // = 10 falls in column 1, 2 / 8 = 0.25 of the way across, which Smooth eases to 0.15625.
    const int x0 = x / cell;
    const int y0 = y / cell;
    const float fx = Smooth(static_cast<float>(x % cell) / static_cast<float>(cell));
    const float fy = Smooth(static_cast<float>(y % cell) / static_cast<float>(cell));
    const float top =
        LatticeValue(seed, x0, y0) + fx * (LatticeValue(seed, x0 + 1, y0) - LatticeValue(seed, x0, y0));
    const float bottom = LatticeValue(seed, x0, y0 + 1) +
                         fx * (LatticeValue(seed, x0 + 1, y0 + 1) - LatticeValue(seed, x0, y0 + 1));
    return top + fy * (bottom - top);
}

std::uint32_t Channel(std::uint32_t colour, int shift) {
    return (colour >> shift) & 0xFFu;
}

std::string Noise(const std::vector<std::string_view>& words, TextureDescription& d) {
    const auto seed = Integer(words[1]);
    const auto cell = Integer(words[2]);
    const auto low = Colour(words[3]);
    const auto high = Colour(words[4]);
    if (!seed || *seed < 0 || !cell || *cell < 2 || !low || !high) {
        return "noise takes a seed of at least 0, a cell of at least 2 texels and two AARRGGBB colours";
    }
    for (int y = 0; y < d.height; ++y) {
        for (int x = 0; x < d.width; ++x) {
            // Overwrites the whole texel, alpha included, so noise drawn after another shape hides
            // it.
            Texel(d, x, y) = Blend(*low, *high, SmoothNoise(static_cast<std::uint32_t>(*seed), *cell, x, y));
        }
    }
    return {};
}

std::string Bump(const std::vector<std::string_view>& words, TextureDescription& d) {
    const auto cx = Integer(words[1]);
    const auto cy = Integer(words[2]);
    const auto radius = Integer(words[3]);
    const auto rise = Integer(words[4]);
    if (!cx || !cy || !radius || *radius < 1 || !rise || *rise < -255 || *rise > 255) {
        return "bump takes x, y, a radius of at least 1 and a rise from -255 to 255";
    }
    for (int y = std::max(0, *cy - *radius); y <= std::min(d.height - 1, *cy + *radius); ++y) {
        for (int x = std::max(0, *cx - *radius); x <= std::min(d.width - 1, *cx + *radius); ++x) {
            const float distance = std::hypot(static_cast<float>(x - *cx), static_cast<float>(y - *cy));
            if (distance >= static_cast<float>(*radius)) {
                continue;
            }
            // Half a cosine wave: 1 at the centre, 0.5 halfway out and 0 at the rim. With radius 4
            // and rise 100, a texel 2 away gains 50.
            const float weight = 0.5f + 0.5f * std::cos(3.14159265f * distance / static_cast<float>(*radius));
            std::uint32_t& texel = Texel(d, x, y);
            // Alpha is carried over unchanged; the loop below fills in only the three lower
            // channels.
            std::uint32_t out = texel & 0xFF000000u;
            for (int shift = 0; shift < 24; shift += 8) {
                const long value = static_cast<long>(Channel(texel, shift)) +
                                   std::lround(weight * static_cast<float>(*rise));
                out |= static_cast<std::uint32_t>(std::clamp(value, 0L, 255L)) << shift;
            }
            texel = out;
        }
    }
    return {};
}

std::string Flat(const std::vector<std::string_view>& words, TextureDescription& d) {
    const auto x0 = Integer(words[1]);
    const auto y0 = Integer(words[2]);
    const auto w = Integer(words[3]);
    const auto h = Integer(words[4]);
    const auto colour = Colour(words[5]);
    const auto margin = Integer(words[6]);
    if (!x0 || !y0 || !w || !h || *w < 1 || *h < 1 || !colour || !margin || *margin < 0) {
        return "flat takes x, y, a width and height of at least 1, an AARRGGBB colour and a margin of at "
               "least 0";
    }
    const int x1 = *x0 + *w - 1;
    const int y1 = *y0 + *h - 1;
    for (int y = std::max(0, *y0 - *margin); y <= std::min(d.height - 1, y1 + *margin); ++y) {
        for (int x = std::max(0, *x0 - *margin); x <= std::min(d.width - 1, x1 + *margin); ++x) {
            // Distance to the rectangle along one axis, 0 between its edges. Taking the hypotenuse
            // of both axes rounds the corners of the margin.
            const int dx = std::max({*x0 - x, 0, x - x1});
            const int dy = std::max({*y0 - y, 0, y - y1});
            const float distance = std::hypot(static_cast<float>(dx), static_cast<float>(dy));
            if (distance > static_cast<float>(*margin)) {
                continue;
            }
            // Dividing by margin + 1 leaves the outermost ring a little of the colour: with margin
            // 3, distance 3 gives 1 - Smooth(0.75) = 0.15625.
            const float toward =
                *margin == 0 ? 1.0f : 1.0f - Smooth(distance / static_cast<float>(*margin + 1));
            Texel(d, x, y) = distance == 0.0f ? *colour : Blend(Texel(d, x, y), *colour, toward);
        }
    }
    return {};
}

}  // namespace

// Needs t from 0 to 1; beyond that a channel could leave 0..255 and spill into its neighbours'
// bits.
std::uint32_t Blend(std::uint32_t a, std::uint32_t b, float t) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const float from = static_cast<float>(Channel(a, shift));
        const float to = static_cast<float>(Channel(b, shift));
        out |= static_cast<std::uint32_t>(std::lround(from + t * (to - from))) << shift;
    }
    return out;
}

std::uint32_t& Texel(TextureDescription& d, int x, int y) {
    return d.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(d.width) +
                    static_cast<std::size_t>(x)];
}

float SmoothNoise(std::uint32_t seed, int cell, int x, int y) {
    // The finer octave has half the weight, and dividing by 3 brings the sum back to 0..1. Its
    // cell stays at 2 or more, and its own seed keeps the two lattices from matching.
    const int fine = std::max(2, cell / 2);
    return (2.0f * ValueNoise(seed, cell, x, y) + ValueNoise(seed + 1u, fine, x, y)) / 3.0f;
}

std::optional<std::string> RunShapeCommand(std::span<const ShapeCommand> table,
                                           const std::vector<std::string_view>& words,
                                           TextureDescription& d) {
    for (const ShapeCommand& shape : table) {
        if (words[0] != shape.name) {
            continue;
        }
        // The painters index words up to this count, so a table entry's number must cover the
        // highest index its painter reads.
        if (words.size() - 1 != shape.values) {
            return fmt::format("'{}' takes {} values, not {}", shape.name, shape.values, words.size() - 1);
        }
        return shape.paint(words, d);
    }
    // Distinct from an empty string, which means success: the caller can go on to try another set
    // of commands.
    return std::nullopt;
}

std::optional<std::string> ParseShapeCommand(const std::vector<std::string_view>& words,
                                             TextureDescription& d) {
    constexpr ShapeCommand kShapes[] = {{"noise", 4, Noise}, {"bump", 4, Bump}, {"flat", 6, Flat}};
    return RunShapeCommand(kShapes, words, d);
}

}  // namespace tools::assetgen
