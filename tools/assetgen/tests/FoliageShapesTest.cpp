/*
 * Tests the plant-drawing commands of texture descriptions through the parser, from text to
 * finished pixels. Since the shapes come from a seed, the tests check properties such as coverage,
 * colour order and normal length rather than exact pictures. Fixed texels are compared only where
 * the result does not depend on the seed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/FoliageShapes.h"
#include "tools/assetgen/TextureDescription.h"
#include "tools/assetgen/tests/TextureTestSupport.h"

namespace {

using tools::assetgen::TextureDescription;
using tools::assetgen::tests::ParseTexture;
using tools::assetgen::tests::TexelAt;

TEST(FoliageShapes, EachAtlasCellHoldsACentredClusterWithClearTexelsBetweenItsLeaves) {
    const std::string leaves = "size 128 128\nfill 00000000\nleaves 21 40 FF2F6B22 FF7DB548\n";
    const TextureDescription a = ParseTexture(leaves);
    EXPECT_EQ(a.pixels, ParseTexture(leaves).pixels) << "the same seed draws the same leaves";
    // Only the seed differs from the text above, so this shows that the seed changes the picture.
    EXPECT_NE(a.pixels, ParseTexture("size 128 128\nfill 00000000\nleaves 22 40 FF2F6B22 FF7DB548\n").pixels);
    // The 128-texel square is a 2 x 2 atlas of 64-texel cells, numbered by rows: cell 3 starts at
    // (64, 64).
    for (int cell = 0; cell < 4; ++cell) {
        const int x0 = 64 * (cell % 2);
        const int y0 = 64 * (cell / 2);
        int leafy = 0;
        int clear = 0;
        for (int y = y0; y < y0 + 64; ++y) {
            for (int x = x0; x < x0 + 64; ++x) {
                const std::uint32_t texel = TexelAt(a, x, y);
                // A texel is either fully opaque or exactly zero. A half-transparent leaf edge
                // would land in the other branch and fail its check.
                if ((texel >> 24) == 0xFFu) {
                    ++leafy;
                    const int red = static_cast<int>((texel >> 16) & 0xFFu);
                    const int green = static_cast<int>((texel >> 8) & 0xFFu);
                    ASSERT_GT(green, red) << x << ", " << y << ": leaves are green";
                } else {
                    ASSERT_EQ(texel, 0u);
                    ++clear;
                }
            }
        }
        // A cell has 4096 texels, so both leaf and gap must take more than about 15 percent of it.
        EXPECT_GT(leafy, 600) << cell;
        EXPECT_GT(clear, 600) << cell << ": transparent between the leaves";
        EXPECT_EQ(TexelAt(a, x0, y0), 0u) << cell << ": the corners stay clear";
        EXPECT_EQ(TexelAt(a, x0 + 63, y0 + 63), 0u) << cell;
    }
}

TEST(FoliageShapes, AMaskOfTheSameSeedCoversTheSameLeaves) {
    const TextureDescription leaves =
        ParseTexture("size 64 64\nfill 00000000\nleaves 5 20 FF2F6B22 FF7DB548\n");
    const TextureDescription mask =
        ParseTexture("size 64 64\nfill FF101010\nleaves 5 20 FF707070 FFD8D8D8\n");
    for (std::size_t i = 0; i < leaves.pixels.size(); ++i) {
        // The mask's ground is opaque, so its leaves are found by comparing with the ground colour
        // and not by alpha. Both leaf greys are lighter than that ground, which keeps the two
        // apart.
        ASSERT_EQ((leaves.pixels[i] >> 24) == 0xFFu, mask.pixels[i] != 0xFF101010u) << i;
    }
}

TEST(FoliageShapes, BladesRiseFromTheBottomEdge) {
    const TextureDescription d = ParseTexture("size 64 64\nfill 00000000\nblades 3 20 FF2E6B1E FF6FAE3A\n");
    int bottom = 0;
    int top = 0;
    for (int x = 0; x < 64; ++x) {
        // Counts opaque texels in one row near the foot and one near the top.
        bottom += (TexelAt(d, x, 62) >> 24) == 0xFFu ? 1 : 0;
        top += (TexelAt(d, x, 2) >> 24) == 0xFFu ? 1 : 0;
    }
    EXPECT_GT(bottom, 10);
    EXPECT_GT(bottom, 3 * top) << "wide at the foot, thin at the tips";
}

TEST(FoliageShapes, TheBarkNormalMapHoldsUnitNormalsAndIsFlatWithoutDepth) {
    const TextureDescription flat = ParseTexture("size 32 32\nbarknormal 11 0\n");
    for (const std::uint32_t texel : flat.pixels) {
        // The straight-up normal (0, 0, 1) stored as bytes: 0 becomes 128 and 1 becomes 255.
        ASSERT_EQ(texel, 0xFF8080FFu);
    }
    const TextureDescription deep = ParseTexture("size 32 32\nbarknormal 11 6\n");
    int tilted = 0;
    for (const std::uint32_t texel : deep.pixels) {
        // Maps a byte from 0..255 back to -1..1. Rounding moves a channel by at most about 0.004,
        // well inside the length tolerance of 0.02.
        const float x = static_cast<float>((texel >> 16) & 0xFFu) / 127.5f - 1.0f;
        const float y = static_cast<float>((texel >> 8) & 0xFFu) / 127.5f - 1.0f;
        const float z = static_cast<float>(texel & 0xFFu) / 127.5f - 1.0f;
        ASSERT_NEAR(std::sqrt(x * x + y * y + z * z), 1.0f, 0.02f);
        ASSERT_GT(z, 0.0f);
        tilted += std::fabs(x) > 0.1f ? 1 : 0;
    }
    EXPECT_GT(tilted, 100) << "the furrows tilt the normals across the bark";
    const TextureDescription bark = ParseTexture("size 32 32\nbark 11 FF3B2A1C FF8A6D4E\n");
    // Compares texels 0 and 16 of the first row, half the width apart.
    EXPECT_NE(bark.pixels.front(), bark.pixels[16]) << "furrows across";
}

TEST(FoliageShapes, BadArgumentsSayWhatIsWrong) {
    TextureDescription d;
    std::string error;
    EXPECT_FALSE(tools::assetgen::ParseTextureDescription(
        "output T.tga\nsize 4 4\nleaves 1 0 FF000000 FF000000\n", "T.txt", d, error));
    // The faulty command stands on the third line, and a count of 0 is just below the allowed
    // range.
    EXPECT_EQ(error,
              "T.txt:3: leaves takes a seed of at least 0, 1 to 1000 leaves a cell and two AARRGGBB colours");
    EXPECT_FALSE(
        tools::assetgen::ParseTextureDescription("output T.tga\nsize 4 4\nbark 1\n", "T.txt", d, error));
    EXPECT_EQ(error, "T.txt:3: 'bark' takes 3 values, not 1");
}

}  // namespace
