/*
 * Pins down the bump animation's arithmetic and the decoding of its frame files, using plain
 * values and byte buffers without a device. The clock tests first advance a time within a period,
 * then turn that time into one of the frames 0 to 16. The file tests split a buffer into three mip
 * levels or expect a refusal, and the last test fixes the names the frames are stored under.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/water/WaterSurface/BumpFrames.h"

namespace water_test {
namespace {

using namespace Tamber::Water;

// Seventeen frames over a period of 2 give 8.5 frames per unit of time: 1.3 * 8.5 = 11.05 shows
// frame 11, and 1.99 * 8.5 = 16.9 shows the last, 16.
TEST(BumpClock, PeriodTwoAtSpeedOneShowsFrameEightAndAHalfTimesTheTime) {
    struct Case {
        float time;
        int frame;
    };
    for (const Case& c : {Case{0.0f, 0}, Case{0.1f, 0}, Case{0.2f, 1}, Case{0.5f, 4}, Case{1.0f, 8},
                          Case{1.3f, 11}, Case{1.99f, 16}}) {
        const float clock = AdvanceBumpClock(0.0f, c.time, 1.0f, 2.0f);
        EXPECT_EQ(BumpFrameAt(clock, 2.0f), static_cast<int>(std::floor(8.5f * c.time))) << c.time;
        EXPECT_EQ(BumpFrameAt(clock, 2.0f), c.frame) << c.time;
    }
}

TEST(BumpClock, AClockPastThePeriodWrapsIntoItAndBackToFrameZero) {
    EXPECT_NEAR(AdvanceBumpClock(1.98f, 0.05f, 1.0f, 2.0f), 0.03f, 1e-5f);
    EXPECT_NEAR(AdvanceBumpClock(2.03f, 0.0f, 1.0f, 2.0f), 0.03f, 1e-5f);
    // 4.5 holds two whole periods, so taking the period off once would leave 2.5 and fail here.
    EXPECT_NEAR(AdvanceBumpClock(0.0f, 4.5f, 1.0f, 2.0f), 0.5f, 1e-5f);
    EXPECT_EQ(BumpFrameAt(AdvanceBumpClock(1.98f, 0.05f, 1.0f, 2.0f), 2.0f), 0);
    EXPECT_NEAR(AdvanceBumpClock(0.5f, 0.25f, 2.0f, 2.0f), 1.0f, 1e-6f) << "speed multiplies the frame time";
}

TEST(BumpClock, APeriodOfZeroOrLessStaysOnFrameZero) {
    // NaN is in the list because a plain `period <= 0` test is false for it and would let it
    // through.
    for (float period : {0.0f, -1.0f, std::nanf("")}) {
        EXPECT_EQ(AdvanceBumpClock(0.4f, 0.1f, 1.0f, period), 0.4f) << period;
        EXPECT_EQ(BumpFrameAt(0.4f, period), 0) << period;
    }
}

TEST(BumpClock, RoundingAtTheEndOfAPeriodNeverGivesFrameSeventeen) {
    EXPECT_EQ(BumpFrameAt(std::nextafter(2.0f, 0.0f), 2.0f), 16);
    // A clock equal to the period gives 2 / 2 * 17 = 17, one past the last frame, so the result
    // has to be held at 16.
    EXPECT_EQ(BumpFrameAt(2.0f, 2.0f), 16);
    EXPECT_EQ(BumpFrameAt(-0.5f, 2.0f), 0) << "a clock run backwards";
}

TEST(BumpFrames, TheReaderTakesThreeMipBlocksFromTheFrameFile) {
    std::vector<std::uint8_t> bytes(kBumpFrameSize + 100, 0xEE);
    for (std::size_t i = 0; i < kBumpFrameSize; ++i) {
        // Every level carries its own number and the tail 0xEE, so the first and last byte of a
        // level reveal a wrong offset or length.
        bytes[i] = i < 32768 ? 1 : (i < 32768 + 8192 ? 2 : 3);
    }
    tbBumpLevels levels;
    std::string error;
    ASSERT_TRUE(DecodeBumpFrame(bytes, "Textures/BumpData/3.bum", levels, error)) << error;
    const std::size_t sizes[] = {32768, 8192, 2048};
    for (std::size_t level = 0; level < 3; ++level) {
        ASSERT_EQ(levels[level].size(), sizes[level]);
        EXPECT_EQ(levels[level].front(), level + 1);
        EXPECT_EQ(levels[level].back(), level + 1) << "no byte past the frame is read";
    }
}

TEST(BumpFrames, AShortFrameIsRefusedNamingTheFileAndWhereItEnds) {
    for (std::size_t size : {std::size_t{0}, std::size_t{32768}, kBumpFrameSize - 1}) {
        const std::vector<std::uint8_t> bytes(size, 1);
        tbBumpLevels levels;
        // A marker the decoder must leave alone: a refused frame does not touch the caller's
        // levels.
        levels[0] = {9};
        std::string error;
        EXPECT_FALSE(DecodeBumpFrame(bytes, "Textures/BumpData/3.bum", levels, error));
        EXPECT_EQ(error, "Textures/BumpData/3.bum: the bump frame ends at byte " + std::to_string(size) +
                             " of 43008");
        EXPECT_EQ(levels[0], std::vector<std::uint8_t>{9});
    }
}

TEST(BumpFrames, FramesAreNamedInDecimalUnderBumpData) {
    EXPECT_EQ(BumpFrameName(0), L"Textures\\BumpData\\0.bum");
    EXPECT_EQ(BumpFrameName(16), L"Textures\\BumpData\\16.bum");
}

}  // namespace
}  // namespace water_test
