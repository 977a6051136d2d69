/*
 * Checks the conversion of a frame's delta in seconds to whole frames per second, over ordinary,
 * zero, negative, denormal, infinite and NaN deltas.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/core/FrameRate.h"

namespace {

struct RateCase {
    float delta;
    int expected;
};

TEST(FrameRate, OneOverTheDeltaTruncatedZeroForNoDeltaAndCappedForATinyOne) {
    // 1 / 0.0999 is about 10.01 and truncates to 10, while 1 / 0.0005 is about 2000 and ends at
    // the cap.
    const RateCase cases[] = {
        {0.05f, 20},
        {0.25f, 4},
        {0.0999f, 10},
        // A frame of two seconds is below one frame a second.
        {2.0f, 0},
        {0.0f, 0},
        {-0.1f, 0},
        {-0.0f, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::denorm_min(), Tamber::kMaxFramesPerSecond},
        {1.0e-7f, Tamber::kMaxFramesPerSecond},
        {0.0005f, Tamber::kMaxFramesPerSecond},
        {std::numeric_limits<float>::infinity(), 0},
    };
    for (const RateCase& c : cases) {
        // The delta is streamed so that a failure names its row.
        EXPECT_EQ(Tamber::FramesPerSecondOf(c.delta), c.expected) << c.delta;
    }
}

}  // namespace
