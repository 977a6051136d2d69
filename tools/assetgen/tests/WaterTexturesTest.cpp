/*
 * Checks the generated water textures by decoding their bytes and comparing them with the values
 * expected of slopes and view vectors. Bump frames are read as pairs of signed bytes, the Fresnel
 * image as four unsigned channels. The tolerances absorb the rounding to bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/image/ImageFiles.h"
#include "tools/assetgen/WaterTextures.h"

namespace {

using tools::assetgen::FresnelImage;
using tools::assetgen::WaterBumpFrame;

// Slopes are stored in two's complement: byte 0xFF is -1, not 255.
int Signed(std::uint8_t byte) {
    return static_cast<std::int8_t>(byte);
}

TEST(WaterTextures, BumpFramesHoldThreeBoxFilteredLevelsOfSlopePairs) {
    const std::vector<std::uint8_t> frame = WaterBumpFrame(5);
    // Two bytes a texel over three levels: 2 * (128 * 128 + 64 * 64 + 32 * 32) = 43008. Level 1
    // starts after the first 2 * 128 * 128 = 32768.
    ASSERT_EQ(frame.size(), 43008u);
    const std::size_t level1 = 32768;
    // Steps of 9 and 7 sample the level rather than test all of it, and both still land on its
    // last row and column, 63.
    for (std::size_t y = 0; y < 64; y += 9) {
        for (std::size_t x = 0; x < 64; x += 7) {
            for (std::size_t c = 0; c < 2; ++c) {
                int sum = 0;
                for (std::size_t dy = 0; dy < 2; ++dy) {
                    for (std::size_t dx = 0; dx < 2; ++dx) {
                        sum += Signed(frame[((2 * y + dy) * 128 + 2 * x + dx) * 2 + c]);
                    }
                }
                const int mip = Signed(frame[level1 + (y * 64 + x) * 2 + c]);
                EXPECT_NEAR(mip, sum / 4.0, 1.5) << x << "," << y;
            }
        }
    }
    int largest = 0;
    for (std::size_t i = 0; i < level1; ++i) {
        largest = std::max(largest, std::abs(Signed(frame[i])));
    }
    EXPECT_GT(largest, 40) << "the waves have slopes";
}

TEST(WaterTextures, TheWavesTravelAndComeBackAfterSeventeenFrames) {
    EXPECT_NE(WaterBumpFrame(0), WaterBumpFrame(1));
    // The cycle is 17 frames long; frame 17 must match frame 0 byte for byte, or a loop over 0 to
    // 16 would jump at its end.
    EXPECT_EQ(WaterBumpFrame(17), WaterBumpFrame(0));
}

TEST(WaterTextures, TheFresnelTextureEncodesTheViewVectorAndSchlicksReflectance) {
    const platform::image::Image image = FresnelImage();
    ASSERT_EQ(image.width, 128);
    const std::vector<std::uint8_t>& texels = image.levels.front().bytes;
    // Bytes lie as blue, green, red, alpha and are handed back as red, green, blue, alpha. Rows
    // are taken as 128 * 4 bytes without padding.
    auto texel = [&texels](std::size_t column, std::size_t row) {
        const std::size_t at = (row * 128 + column) * 4;
        return std::array<int, 4>{texels[at + 2], texels[at + 1], texels[at], texels[at + 3]};
    };
    // Looking straight down: V = (0, 1, 0), reflectance R0.
    const auto centre = texel(64, 64);
    // A component v is stored as about (v + 1) / 2 * 255, so 0 gives 127.5 and 1 gives 255. Alpha
    // holds the reflectance, here 0.02 * 255 = 5.1.
    EXPECT_NEAR(centre[0], 128, 2);
    EXPECT_NEAR(centre[1], 127, 2);
    EXPECT_EQ(centre[2], 255);
    EXPECT_NEAR(centre[3], 0.02 * 255.0, 1.0);
    // Past the rim the view grazes the water: everything reflects.
    const auto rim = texel(127, 127);
    EXPECT_EQ(rim[3], 255);
    EXPECT_GE(rim[0], 250);
    EXPECT_NEAR(rim[2], 128, 1);
    // +z up the texture reads as -z in green.
    EXPECT_GT(texel(64, 10)[1], texel(64, 118)[1]);
}

}  // namespace
