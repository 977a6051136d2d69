#include <gtest/gtest.h>

#include "engine/core/Helpers/Random.h"
#include "game/objectives/Guidance.h"
#include "platform/math/Vector.h"

namespace {

namespace pm = platform::math;

// At reach 10: a token 25 away comes 1 closer a frame; one 30 away (three
// reaches) drifts back towards where it was made and snaps onto it when
// closer than a step; one 9.9 away is collected where it stands.
TEST(TokenStep, AttractsDriftsHomeOrCollectsByDistance) {
    const pm::Vec3 car{0.0f, 0.0f, 0.0f};
    struct Case {
        pm::Vec3 token;
        pm::Vec3 home;
        bool collected;
        bool moved;
        pm::Vec3 position;
    };
    const Case cases[] = {
        {{25.0f, 0.0f, 0.0f}, {40.0f, 0.0f, 0.0f}, false, true, {24.0f, 0.0f, 0.0f}},
        {{30.0f, 0.0f, 0.0f}, {34.0f, 0.0f, 0.0f}, false, true, {31.0f, 0.0f, 0.0f}},
        {{30.0f, 0.0f, 0.0f}, {30.5f, 0.0f, 0.0f}, false, true, {30.5f, 0.0f, 0.0f}},
        {{30.0f, 0.0f, 0.0f}, {30.0f, 0.0f, 0.0f}, false, false, {}},
        {{0.0f, 9.9f, 0.0f}, {0.0f, 50.0f, 0.0f}, true, false, {}},
    };
    for (const Case& c : cases) {
        const Tamber::tbTokenStep step = Tamber::StepToken(car, c.token, c.home, 10.0f, 1.0f);
        EXPECT_EQ(step.collected, c.collected) << c.token.x << " " << c.token.y;
        EXPECT_EQ(step.moved, c.moved) << c.token.x;
        if (c.moved) {
            EXPECT_FLOAT_EQ(step.position.x, c.position.x);
            EXPECT_FLOAT_EQ(step.position.y, c.position.y);
        }
    }
}

// Bronze gems start stunts 0 to 3, silver 4 to 8 at the generator's
// extremes; gold by the row's name, 10 for a name the table lacks.
TEST(StuntGoal, StuntGemsStartTheirStunts) {
    EXPECT_EQ(Tamber::StuntGoalOfToken(4, L"", 0), 0);
    EXPECT_EQ(Tamber::StuntGoalOfToken(4, L"", Tamber::kRandMax), 3);
    EXPECT_EQ(Tamber::StuntGoalOfToken(5, L"", 0), 4);
    EXPECT_EQ(Tamber::StuntGoalOfToken(5, L"", Tamber::kRandMax), 8);
    EXPECT_EQ(Tamber::StuntGoalOfToken(6, L"GoldGem", 0), 10);
    EXPECT_EQ(Tamber::StuntGoalOfToken(6, L"BarrelRoll", 0), 3);
    EXPECT_EQ(Tamber::StuntGoalOfToken(6, L"ClimbingBarrelRoll", 0), 9);
    EXPECT_EQ(Tamber::StuntGoalOfToken(6, L"TallHelix", 0), 12);
    EXPECT_EQ(Tamber::StuntGoalOfToken(3, L"Loop", 0), -1);
}

}  // namespace
