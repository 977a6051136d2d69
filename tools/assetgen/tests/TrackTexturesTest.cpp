/*
 * Checks the lens flare's pixels in memory and the generated track textures on disk. The second
 * test runs the whole path: it generates into a temporary folder, reads the sky cube's file back,
 * decodes it and compares red with blue at chosen texels. Each step needs the one before, so a
 * failed step stops the test, while the colour checks carry on after a failure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmake/TestFolder.h"
#include "platform/image/ImageFiles.h"
#include "platform/os/Files.h"
#include "tools/assetgen/TrackTextures.h"

namespace {

std::uint32_t Texel(const platform::image::Image& image, int face, int x, int y) {
    // Level 0 of the face. Rows are stepped by the level's pitch, not by its width, as they may
    // carry padding.
    const platform::image::ImageLevel& level = image.At(face, 0);
    const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(level.rowPitch) +
                           std::size_t{4} * static_cast<std::size_t>(x);
    // The first byte goes lowest, so bytes stored as blue, green, red, alpha give 0xAARRGGBB.
    return static_cast<std::uint32_t>(level.bytes[at]) |
           static_cast<std::uint32_t>(level.bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(level.bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(level.bytes[at + 3]) << 24;
}

TEST(TrackTexturesTest, TheFlareIsOpaqueAtItsCentreAndClearAtItsRim) {
    const std::vector<std::uint32_t> flare = tools::assetgen::LensFlarePixels(64);
    ASSERT_EQ(flare.size(), 64u * 64u);
    // Alpha is the top byte. The checks read the centre (32, 32), the corner (0, 0) and the middle
    // of the left edge (0, 32).
    EXPECT_GE(flare[32 * 64 + 32] >> 24, 0xF0u);
    EXPECT_EQ(flare[0] >> 24, 0u);
    EXPECT_EQ(flare[32 * 64 + 0] >> 24, 0u);
}

// The reflected sky reads back as a cube: blue looking up (+y), brown
// looking down (-y), the horizon faces blue above their middle row.
TEST(TrackTexturesTest, TheSkyCubeIsWrittenAndReadBackAsSixFaces) {
    const std::filesystem::path folder = wc_test::FreshTempFolder("track-textures");
    std::string error;
    ASSERT_TRUE(tools::assetgen::GenerateTrackTextures(folder, error)) << error;
    const auto bytes = platform::os::ReadWholeFile(folder / "Level1/Textures/Steel/Cref_track.dds", error);
    ASSERT_TRUE(bytes) << error;
    platform::image::Image cube;
    ASSERT_TRUE(platform::image::DecodeDds(*bytes, "Cref_track.dds", cube, error)) << error;
    ASSERT_EQ(cube.type, platform::gfx::TextureType::Cube);
    ASSERT_EQ(cube.faceCount, 6);
    auto blue = [](std::uint32_t c) { return c & 0xFF; };
    auto red = [](std::uint32_t c) { return (c >> 16) & 0xFF; };
    EXPECT_GT(blue(Texel(cube, 2, 16, 16)), red(Texel(cube, 2, 16, 16)));
    EXPECT_LT(blue(Texel(cube, 3, 16, 16)), red(Texel(cube, 3, 16, 16)));
    // Rows 2 and 29 are mirror images about the middle of a face 32 rows high, one above the
    // horizon and one below.
    for (const int face : {0, 1, 4, 5}) {
        EXPECT_GT(blue(Texel(cube, face, 16, 2)), red(Texel(cube, face, 16, 2))) << face;
        EXPECT_LT(blue(Texel(cube, face, 16, 29)), red(Texel(cube, face, 16, 29))) << face;
    }
    EXPECT_TRUE(std::filesystem::exists(folder / "Textures/lf2.tga"));
}

}  // namespace
