/*
 * Checks how a list's scroll and value combine into the chosen index, including sums below zero.
 */
#include <gtest/gtest.h>

#include "game/menus/MenuSteps.h"

namespace {

TEST(WorkshopList, TheChosenIndexIsScrollPlusValueTruncatedTowardsZero) {
    struct Case {
        float scroll;
        float value;
        int index;
    };
    // 10 + 2.9 = 12.9 gives 12; -0.25 - 0.5 = -0.75 gives 0, where rounding down would give -1.
    for (const Case& c : {Case{0.0f, -0.5f, 0}, Case{0.0f, 0.0f, 0}, Case{10.0f, 2.9f, 12},
                          Case{0.0f, -1.0f, -1}, Case{-0.25f, -0.5f, 0}, Case{3.0f, 0.99f, 3}}) {
        EXPECT_EQ(Tamber::ChosenListIndex(c.scroll, c.value), c.index) << c.scroll << " + " << c.value;
    }
}

}  // namespace
