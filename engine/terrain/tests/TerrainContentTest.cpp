#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/image/ImageFiles.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"

namespace terrain_test {
namespace {

// Level 1's height map as the data set ships it: texel (column, row) lies
// at x = 10 column - 1280, z = 10 row - 1280.
class ShippedHeightMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        const auto bytes = platform::os::ReadWholeFile(
            std::filesystem::path(WHIRLCREST_TEST_DATA_DIR) / "Level1" / "Terrain" / "Height.tga", error);
        ASSERT_TRUE(bytes.has_value()) << error;
        ASSERT_TRUE(platform::image::DecodeImage(*bytes, "Height.tga", m_Map, error)) << error;
        ASSERT_EQ(m_Map.width, 257);
        ASSERT_EQ(m_Map.height, 257);
    }
    // The blue byte: the height step.
    int Height(int column, int row) const {
        const platform::image::ImageLevel& level = m_Map.At(0, 0);
        return level.bytes[static_cast<std::size_t>(row) * static_cast<std::size_t>(level.rowPitch) +
                           static_cast<std::size_t>(column) * 4];
    }

    platform::image::Image m_Map;
};

TEST_F(ShippedHeightMapTest, TheStationAreaIsFlatAtByte40) {
    // x -60 to 260 and z -30 to 190, where the station stands in its four
    // placements, the launch area and the opening pieces.
    for (int row = 125; row <= 147; ++row) {
        for (int column = 122; column <= 154; ++column) {
            ASSERT_EQ(Height(column, row), 40) << column << ", " << row;
        }
    }
}

TEST_F(ShippedHeightMapTest, TheLakeBasinDipsUnderTheWaterAwayFromTheStation) {
    // At Level 1's scale of 1.5 the water at height 30 covers bytes below 20.
    int underWater = 0;
    for (int row = 0; row < 257; ++row) {
        for (int column = 0; column < 257; ++column) {
            if (Height(column, row) < 20) {
                ++underWater;
                const bool nearStation = column > 100 && column < 176 && row > 103 && row < 169;
                ASSERT_FALSE(nearStation) << column << ", " << row;
            }
        }
    }
    EXPECT_GT(underWater, 100);
    EXPECT_LT(underWater, 257 * 257 / 10) << "a lake, not a sea";
}

}  // namespace
}  // namespace terrain_test
