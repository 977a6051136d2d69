/*
 * Paints foliage and bark into the texels of a TextureDescription, one handler to a command word.
 * ParseFoliageCommand passes the words and a table of handlers to RunShapeCommand; a handler
 * checks its words before it touches a texel and returns a message, or an empty string on success.
 * Leaves and Blades draw random shapes from a seeded engine and paint them through PaintLeaf,
 * where a later shape covers an earlier one. Bark and BarkNormal both sample BarkHeight, so the
 * colours and normals of one seed show the same furrows.
 */
#include "tools/assetgen/FoliageShapes.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "tools/assetgen/DescriptionWords.h"
#include "tools/assetgen/TerrainShapes.h"

namespace tools::assetgen {
namespace {

constexpr float kPi = 3.14159265f;

// Uniform in [0, 1) from the engine the standard fixes bit for bit.
float Unit(std::minstd_rand& random) {
    // The engine's smallest value is 1, so the minimum is taken off for the range to start at 0.
    return static_cast<float>(random() - std::minstd_rand::min()) /
           static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min() + 1u);
}

// One leaf: its base, direction, length and width, and colour.
struct tbLeafShape {
    float x;
    float y;
    // In radians, with y growing down the texture: -pi/2 points up.
    float angle;
    float length;
    // The full width at the widest point, in texels; PaintLeaf halves it.
    float width;
    std::uint32_t colour;
};

// Paints `leaf` within the rectangle [x0, x1) x [y0, y1): a pointed oval
// along its direction, darkest along the midrib.
void PaintLeaf(TextureDescription& d, const tbLeafShape& leaf, int x0, int y0, int x1, int y1) {
    const float ux = std::cos(leaf.angle);
    const float uy = std::sin(leaf.angle);
    // The leaf lies within its length of its base, so a square of that reach, cut to the
    // rectangle, is scanned.
    const int reach = static_cast<int>(std::ceil(leaf.length));
    for (int y = std::max(y0, static_cast<int>(leaf.y) - reach);
         y < std::min(y1, static_cast<int>(leaf.y) + reach); ++y) {
        for (int x = std::max(x0, static_cast<int>(leaf.x) - reach);
             x < std::min(x1, static_cast<int>(leaf.x) + reach); ++x) {
            // Measured from the texel's centre, hence the half.
            const float px = static_cast<float>(x) + 0.5f - leaf.x;
            const float py = static_cast<float>(y) + 0.5f - leaf.y;
            // Turns the offset into the leaf's own frame: `along` is a fraction of the length, 0
            // at the base and 1 at the tip, while `across` stays in texels, signed by side.
            const float along = (px * ux + py * uy) / leaf.length;
            const float across = -px * uy + py * ux;
            // Leaving out both ends also keeps the sine below positive, as the fractional power
            // needs.
            if (along <= 0.0f || along >= 1.0f) {
                continue;
            }
            // The power fills out the ends of the oval: at a tenth of the length the sine is 0.31,
            // but the leaf already has 0.44 of its full width.
            const float half = 0.5f * leaf.width * std::pow(std::sin(kPi * along), 0.7f);
            // This also drops a zero `half`, which the next step divides by.
            if (std::fabs(across) >= half) {
                continue;
            }
            const float rib = 0.75f + 0.25f * std::fabs(across) / half;
            Texel(d, x, y) = Blend(0xFF000000u | (leaf.colour & 0xFF000000u), leaf.colour, rib);
        }
    }
}

std::string Leaves(const std::vector<std::string_view>& words, TextureDescription& d) {
    // The words are read by index unchecked, so the four arguments given in ParseFoliageCommand's
    // table must be present.
    const auto seed = Integer(words[1]);
    const auto perCell = Integer(words[2]);
    const auto low = Colour(words[3]);
    const auto high = Colour(words[4]);
    if (!seed || *seed < 0 || !perCell || *perCell < 1 || *perCell > 1000 || !low || !high) {
        return "leaves takes a seed of at least 0, 1 to 1000 leaves a cell and two AARRGGBB colours";
    }
    // The engine replaces a seed of 0 by 1, so without the added 1 the seeds 0 and 1 would draw
    // the same leaves.
    std::minstd_rand random(static_cast<std::uint32_t>(*seed) + 1u);
    const int cellWidth = d.width / 2;
    const int cellHeight = d.height / 2;
    const float cell = static_cast<float>(std::min(cellWidth, cellHeight));
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            const float cx = (static_cast<float>(column) + 0.5f) * static_cast<float>(cellWidth);
            const float cy = (static_cast<float>(row) + 0.5f) * static_cast<float>(cellHeight);
            for (int k = 0; k < *perCell; ++k) {
                const float around = 2.0f * kPi * Unit(random);
                // The square root spreads the leaves evenly over the disc; a plain factor would
                // crowd them at the centre.
                const float out = 0.3f * cell * std::sqrt(Unit(random));
                const float length = cell * (0.16f + 0.1f * Unit(random));
                // The base is set back by half a length, so the leaf's middle lies near the chosen
                // point. Its tip is at most 0.3 + 0.13 = 0.43 of the shorter side from the centre,
                // inside the cell. Braces evaluate their values from left to right, which fixes
                // the order of the random draws; another order changes the texture of a given
                // seed.
                const tbLeafShape leaf{cx + out * std::cos(around) - 0.5f * length * std::cos(around),
                                       cy + out * std::sin(around) - 0.5f * length * std::sin(around),
                                       around + 0.6f * (Unit(random) - 0.5f),
                                       length,
                                       length * (0.38f + 0.12f * Unit(random)),
                                       Blend(*low, *high, Unit(random))};
                PaintLeaf(d, leaf, column * cellWidth, row * cellHeight, (column + 1) * cellWidth,
                          (row + 1) * cellHeight);
            }
        }
    }
    return {};
}

std::string Blades(const std::vector<std::string_view>& words, TextureDescription& d) {
    const auto seed = Integer(words[1]);
    const auto count = Integer(words[2]);
    const auto low = Colour(words[3]);
    const auto high = Colour(words[4]);
    if (!seed || *seed < 0 || !count || *count < 1 || *count > 10000 || !low || !high) {
        return "blades takes a seed of at least 0, 1 to 10000 blades and two AARRGGBB colours";
    }
    std::minstd_rand random(static_cast<std::uint32_t>(*seed) + 1u);
    const float height = static_cast<float>(d.height);
    for (int k = 0; k < *count; ++k) {
        // An upright blade shows 0.6 of its length: in a texture 100 high, a length of 90 puts the
        // base at 136 and the tip at 46, and a length of 150 puts the tip at 10.
        const float length = height * (0.9f + 0.6f * Unit(random));
        // Rooted below the edge, so the blade is at its widest where it
        // comes into view.
        const tbLeafShape blade{static_cast<float>(d.width) * Unit(random),
                                height + 0.4f * length,
                                -0.5f * kPi + 0.5f * (Unit(random) - 0.5f),
                                length,
                                static_cast<float>(d.width) * (0.03f + 0.03f * Unit(random)),
                                Blend(*low, *high, Unit(random))};
        PaintLeaf(d, blade, 0, 0, d.width, d.height);
    }
    return {};
}

std::string Bark(const std::vector<std::string_view>& words, TextureDescription& d) {
    const auto seed = Integer(words[1]);
    const auto low = Colour(words[2]);
    const auto high = Colour(words[3]);
    if (!seed || *seed < 0 || !low || !high) {
        return "bark takes a seed of at least 0 and two AARRGGBB colours";
    }
    for (int y = 0; y < d.height; ++y) {
        for (int x = 0; x < d.width; ++x) {
            // The offset seed gives the grain a pattern of its own instead of repeating the
            // furrows' noise.
            const float grain = SmoothNoise(static_cast<std::uint32_t>(*seed) + 7u, 4, x, y);
            const float height = BarkHeight(static_cast<std::uint32_t>(*seed), x, y);
            Texel(d, x, y) = Blend(*low, *high, std::clamp(0.8f * height + 0.2f * grain, 0.0f, 1.0f));
        }
    }
    return {};
}

std::string BarkNormal(const std::vector<std::string_view>& words, TextureDescription& d) {
    const auto seed = Integer(words[1]);
    const auto depth = Integer(words[2]);
    if (!seed || *seed < 0 || !depth || *depth < 0 || *depth > 64) {
        return "barknormal takes a seed of at least 0 and a depth of 0 to 64 texels";
    }
    const auto s = static_cast<std::uint32_t>(*seed);
    const float scale = static_cast<float>(*depth);
    for (int y = 0; y < d.height; ++y) {
        for (int x = 0; x < d.width; ++x) {
            // The neighbours are two texels apart, hence the half. At the left edge BarkHeight
            // reads x - 1 as 0.
            const float dx = (BarkHeight(s, x + 1, y) - BarkHeight(s, x - 1, y)) * 0.5f * scale;
            const float dy = (BarkHeight(s, x, y + 1) - BarkHeight(s, x, y - 1)) * 0.5f * scale;
            // The 1 is the normal's z before scaling, so the length cannot be 0 even on flat bark.
            const float length = std::sqrt(dx * dx + dy * dy + 1.0f);
            // Maps -1..1 to 0..255. Flat bark, or a depth of 0, gives 128, 128, 255.
            const auto encode = [](float v) {
                return static_cast<std::uint32_t>(
                    std::lround(std::clamp(v * 0.5f + 0.5f, 0.0f, 1.0f) * 255.0f));
            };
            Texel(d, x, y) =
                0xFF000000u | encode(-dx / length) << 16 | encode(-dy / length) << 8 | encode(1.0f / length);
        }
    }
    return {};
}

}  // namespace

float BarkHeight(std::uint32_t seed, int x, int y) {
    // Furrows run along y: the noise changes eight times faster across them.
    return SmoothNoise(seed, 32, 8 * std::max(0, x), std::max(0, y));
}

std::optional<std::string> ParseFoliageCommand(const std::vector<std::string_view>& words,
                                               TextureDescription& d) {
    // The number beside each name is how many arguments its handler reads by index; change the two
    // together.
    constexpr ShapeCommand kShapes[] = {
        {"leaves", 4, Leaves}, {"blades", 4, Blades}, {"bark", 3, Bark}, {"barknormal", 2, BarkNormal}};
    return RunShapeCommand(kShapes, words, d);
}

}  // namespace tools::assetgen
