#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/mesh/tests/MeshFixture.h"
#include "platform/gfx/Types.h"
#include "platform/image/ImageFiles.h"

namespace mesh_test {

// A 4 x 4 texture of one colour (0xAARRGGBB) in the scratch data set.
inline void WriteSolidTexture(const ScratchData& data, const std::string& name,
                              platform::gfx::Color32 colour) {
    const std::vector<std::uint32_t> pixels(16, colour);
    std::string error;
    ASSERT_TRUE(platform::image::WriteTga(data.Root() / name, 4, 4, pixels, error)) << error;
}

// A pixel rectangle of one colour: columns x to x + width - 1, rows y to
// y + height - 1.
struct tbColouredRect {
    int x;
    int y;
    int width;
    int height;
    platform::gfx::Color32 colour;
};

// Every pixel of a width x height read-back has the colour of the last
// rectangle that holds it, or `background`; reports the first few that do
// not.
inline void ExpectPixels(const std::vector<platform::gfx::Color32>& pixels, int width, int height,
                         const std::vector<tbColouredRect>& rects, platform::gfx::Color32 background) {
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(width * height));
    int wrong = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            platform::gfx::Color32 expected = background;
            for (const tbColouredRect& r : rects) {
                if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) {
                    expected = r.colour;
                }
            }
            const platform::gfx::Color32 pixel = pixels[static_cast<std::size_t>(y) * width + x];
            if (pixel != expected && wrong++ < 5) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is 0x" << std::hex << pixel << ", not 0x"
                              << expected;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace mesh_test
