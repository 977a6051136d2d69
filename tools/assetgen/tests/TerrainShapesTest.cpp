/*
 * Checks the noise, bump and flat commands of a texture description by parsing short texts and
 * reading single texels back. The good texts go through ParseTexture, which puts an output line in
 * front, and are drawn in greys so that one channel tells the whole colour. The last test hands
 * bad lines to the parser itself and compares the message word for word.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/assetgen/TerrainShapes.h"
#include "tools/assetgen/TextureDescription.h"
#include "tools/assetgen/tests/TextureTestSupport.h"

namespace {

using tools::assetgen::TextureDescription;
using tools::assetgen::tests::ParseTexture;
using tools::assetgen::tests::TexelAt;

// Takes the lowest byte, blue in AARRGGBB. It stands for the whole colour only because the tests
// draw with equal red, green and blue.
int Grey(const TextureDescription& d, int x, int y) {
    return static_cast<int>(TexelAt(d, x, y) & 0xFFu);
}

TEST(TerrainShapes, NoiseIsSmoothWithinItsColoursAndTheSameForTheSameSeed) {
    const TextureDescription a = ParseTexture("size 64 64\nnoise 7 16 FF202020 FF606060\n");
    const TextureDescription b = ParseTexture("size 64 64\nnoise 7 16 FF202020 FF606060\n");
    const TextureDescription other = ParseTexture("size 64 64\nnoise 8 16 FF202020 FF606060\n");
    EXPECT_EQ(a.pixels, b.pixels);
    EXPECT_NE(a.pixels, other.pixels);
    int lowest = 255;
    int highest = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const int grey = Grey(a, x, y);
            lowest = std::min(lowest, grey);
            highest = std::max(highest, grey);
            ASSERT_EQ(a.pixels[static_cast<std::size_t>(y * 64 + x)] >> 24, 0xFFu);
            // The colours lie 0x60 - 0x20 = 64 apart, so an even climb over one cell is 64 / 16 =
            // 4 a texel; the bound of 12 leaves room for steeper stretches.
            if (x > 0) {
                // Neighbours differ by little: a cell of 16 spans the range at most.
                ASSERT_LE(std::abs(grey - Grey(a, x - 1, y)), 12) << x << ", " << y;
            }
        }
    }
    EXPECT_GE(lowest, 0x20);
    EXPECT_LE(highest, 0x60);
    EXPECT_GT(highest - lowest, 16) << "hills, not a plain";
}

TEST(TerrainShapes, ABumpRisesFromItsRimToItsCentreAndClamps) {
    // Neither bump reaches the other's centre: these lie 7 texels apart on both axes, about 9.9,
    // beyond the radii of 8 and 4. So the first centre is 100 + 50 = 150, and the second 100 -
    // 200, held at 0.
    const TextureDescription d =
        ParseTexture("size 21 21\nfill FF646464\nbump 10 10 8 50\nbump 3 3 4 -200\n");
    EXPECT_EQ(Grey(d, 10, 10), 150);
    EXPECT_EQ(Grey(d, 18, 10), 100) << "the rim is untouched";
    EXPECT_GT(Grey(d, 14, 10), 100);
    EXPECT_LT(Grey(d, 14, 10), 150);
    EXPECT_EQ(Grey(d, 3, 3), 0) << "clamped at 0";
    EXPECT_EQ(d.pixels[static_cast<std::size_t>(10 * 21 + 10)] >> 24, 0xFFu) << "alpha is kept";
}

TEST(TerrainShapes, AFlatAreaIsExactInsideAndBlendsOverItsMargin) {
    const TextureDescription d = ParseTexture("size 30 10\nfill FFC8C8C8\nflat 10 2 5 4 FF282828 6\n");
    // The area covers x 10 to 14 and y 2 to 5. The last check's x = 21 is 7 texels past its last
    // column, beyond the margin of 6.
    for (int y = 2; y < 6; ++y) {
        for (int x = 10; x < 15; ++x) {
            ASSERT_EQ(Grey(d, x, y), 40) << x << ", " << y;
        }
    }
    EXPECT_GT(Grey(d, 17, 4), 40);
    EXPECT_LT(Grey(d, 17, 4), 200);
    EXPECT_LT(Grey(d, 16, 4), Grey(d, 18, 4)) << "rising away from the area";
    EXPECT_EQ(Grey(d, 21, 4), 200) << "past the margin";
}

TEST(TerrainShapes, BadShapesNameWhatIsWrong) {
    struct Case {
        const char* text;
        const char* message;
    };
    for (const Case& c : {
             Case{"size 4 4\nnoise 1 1 FF000000 FFFFFFFF\n",
                  "T.txt:3: noise takes a seed of at least 0, a cell of at least 2 texels and two AARRGGBB "
                  "colours"},
             Case{"size 4 4\nbump 1 1 0 5\n",
                  "T.txt:3: bump takes x, y, a radius of at least 1 and a rise from -255 to 255"},
             Case{"size 4 4\nflat 0 0 2 2 FF000000\n", "T.txt:3: 'flat' takes 6 values, not 5"},
         }) {
        // ParseTexture would fail the test on a parse error, so the parser is called directly. The
        // output line in front makes the shape's line the third, hence T.txt:3 in the messages.
        TextureDescription d;
        std::string error;
        EXPECT_FALSE(tools::assetgen::ParseTextureDescription(std::string("output T.tga\n") + c.text, "T.txt",
                                                              d, error));
        EXPECT_EQ(error, c.message);
    }
}

}  // namespace
