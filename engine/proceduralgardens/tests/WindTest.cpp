/*
 * Checks how a wind instance steps through its velocity and direction keys, one Update a frame. A
 * test builds its own descriptions, joins them into a wind and reads speed, yaw, pitch or key
 * index back after a counted number of updates; a few read the grass and turbulence winds that
 * stand ready after the fixture's set-up. Many cases give key 0 a hold of 0, so the first Update
 * only moves on to key 1 and the values change from the second. The frame counts therefore matter
 * as much as the values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Helpers/Random.h"
#include "engine/proceduralgardens/Wind/Wind.h"
#include "engine/proceduralgardens/Wind/WindDescriptions.h"
#include "engine/proceduralgardens/tests/VegetationFixture.h"

namespace Tamber::ProceduralGardens {
namespace {

constexpr float kPi = 3.1415927f;

// The helpers cast to the concrete classes because the manager's creators return interfaces, while
// the tests add keys and step instances directly. Velocity keys take speed, turn rate, easing rate
// and hold, then the two ease flags; direction keys begin with yaw and pitch and have the hold
// fifth.
class WindTest : public Testing::VegetationTest {
protected:
    tbWindVelocityDesc* Velocity(const std::wstring& name) {
        return dynamic_cast<tbWindVelocityDesc*>(m_Manager->CreateWindVelocityDesc(name, 0, nullptr));
    }
    tbWindDirectionDesc* Direction(const std::wstring& name) {
        return dynamic_cast<tbWindDirectionDesc*>(m_Manager->CreateWindDirectionDesc(name, 0, nullptr));
    }
    // The one instance of a wind over the two descriptions.
    tbWindInstance& Instance(const std::wstring& name, tbIWindVelocityDesc* velocity,
                             tbIWindDirectionDesc* direction) {
        auto* wind =
            dynamic_cast<tbWind*>(m_Manager->CreateWind(name, velocity, direction, 0, 0, 0, 1, 0, nullptr));
        return *wind->GetSteppedInstance(0);
    }
    // A still direction: one key at yaw 0.
    tbWindDirectionDesc* StillDirection() {
        tbWindDirectionDesc* direction = Direction(L"Still");
        direction->AddKey(0.0f, 0.0f, 0.0f, 1.0f, 100.0f, false, false);
        return direction;
    }
    // A steady speed with turn rate `turnRate`, held for good.
    tbWindVelocityDesc* SteadyVelocity(float turnRate) {
        tbWindVelocityDesc* velocity = Velocity(L"Steady");
        // The hold of 100 outlasts the few frames a test runs, so speed and turn rate stay
        // constant and only the direction keys shape the result.
        velocity->AddKey(1.0f, turnRate, 1.0f, 100.0f, true, true);
        return velocity;
    }
};

// One pair of ease flags, the easing value at which the blend is complete, and the blend weight
// expected halfway to it.
struct EaseCase {
    bool easeOut, easeIn;
    float limit, weight;
};

TEST_F(WindTest, EachPairOfEaseFlagsHasItsLimitAndWeight) {
    const EaseCase cases[] = {
        {true, true, kPi, 0.5f},
        {false, false, 1.0f, 0.5f},
        {true, false, kPi / 2.0f, 1.0f - std::cos(kPi / 4.0f)},
        {false, true, kPi / 2.0f, std::sin(kPi / 4.0f)},
    };
    int n = 0;
    for (const EaseCase& c : cases) {
        const std::wstring name = L"Ease " + std::to_wstring(n++);
        tbWindVelocityDesc* velocity = Velocity(name);
        // An easing rate of half the limit makes the blend last exactly two updates, with the
        // halfway point after the first.
        velocity->AddKey(0.0f, 0.0f, c.limit / 2.0f, 0.0f, c.easeOut, c.easeIn);
        velocity->AddKey(10.0f, 0.0f, c.limit / 2.0f, 100.0f, c.easeOut, c.easeIn);
        tbWindInstance& instance = Instance(name, velocity, StillDirection());
        instance.Update();
        // The index names the key being eased toward, so it is already 1 while the speed has yet
        // to change.
        ASSERT_EQ(instance.GetVelocityIndex(), 1);
        instance.Update();
        EXPECT_FLOAT_EQ(instance.GetEasing(), c.limit / 2.0f);
        // With both flags the halfway speed is 10 * 0.5 = 5; with easeOut alone it is 10 * (1 -
        // cos(pi/4)), about 2.93, and with easeIn alone 10 * sin(pi/4), about 7.07. The counter
        // has already moved on, so a failure prints the case number starting from 1.
        EXPECT_NEAR(instance.GetSpeed(), 10.0f * c.weight, 1e-5f) << n;
        instance.Update();
        // The second step reaches the limit, where the speed must equal the key's value exactly,
        // hence no tolerance.
        EXPECT_EQ(instance.GetSpeed(), 10.0f);
        instance.Update();
        EXPECT_EQ(instance.GetVelocityIndex(), 1) << "held";
    }
}

TEST_F(WindTest, AHoldZeroKeyTurnsTowardTheNextInTheFrameItIsReached) {
    tbWindVelocityDesc* velocity = Velocity(L"Hold 0");
    velocity->AddKey(0.0f, 0.0f, 0.5f, 0.0f, true, true);
    velocity->AddKey(10.0f, 0.0f, 0.5f, 0.0f, true, true);
    velocity->AddKey(10.0f, 0.1f, 0.5f, 100.0f, true, true);
    tbWindInstance& instance = Instance(L"Hold 0", velocity, StillDirection());
    int frames = 0;
    // The bound of 20 ends the loop if key 2 is never reached, so a regression fails the count
    // below instead of hanging.
    while (instance.GetVelocityIndex() != 2 && frames < 20) {
        instance.Update();
        ++frames;
    }
    // One frame to leave key 0, seven to ease to key 1's speed (0.5 a frame up to pi).
    EXPECT_EQ(frames, 8);
    // Six steps give 3.0, still below pi, and the seventh gives 3.5, which completes the blend.
    // Key 1 has no hold, so the index moves to 2 within that same frame; a separate frame for the
    // hold would make the count 9.
    EXPECT_EQ(instance.GetSpeed(), 10.0f);
    EXPECT_EQ(instance.GetTurnRate(), 0.00116355f);
}

// A start yaw, a target yaw and the yaw expected after one step of 0.1 radians.
struct TurnCase {
    float from, to;
    float afterOneStep;
};

// From 0.05 to 6.2 the direct way is 6.15, more than pi, so the yaw goes down to -0.05 and wraps
// to about 6.2332. The reverse case goes up to 6.3 and wraps to about 0.0168. At a distance of
// exactly pi both orders go up.
TEST_F(WindTest, TheYawTurnsTheShorterWayUpOnAHalfTurnAndWrapsAcrossZero) {
    const TurnCase cases[] = {
        {0.0f, kPi, 0.1f},
        {kPi, 0.0f, kPi + 0.1f},
        {0.05f, 6.2f, 0.05f - 0.1f + 6.2831855f},
        {6.2f, 0.05f, 6.2f + 0.1f - 6.2831855f},
        {1.0f, 0.5f, 0.9f},
    };
    int n = 0;
    for (const TurnCase& c : cases) {
        const std::wstring name = L"Turn " + std::to_wstring(n++);
        tbWindDirectionDesc* direction = Direction(name);
        direction->AddKey(c.from, 0.0f, 0.0f, 0.0f, 0.0f, false, false);
        direction->AddKey(c.to, 0.0f, 0.0f, 0.0f, 100.0f, false, false);
        tbWindInstance& instance = Instance(name, SteadyVelocity(0.1f), direction);
        instance.Update();
        ASSERT_EQ(instance.GetDirectionIndex(), 1);
        instance.Update();
        EXPECT_NEAR(instance.GetDirection(), c.afterOneStep, 1e-6f) << n;
    }
}

// The short way from 0.05 to 6.2 is about 0.133, so two steps of 0.1 overshoot to about 6.133.
// That value stays; it is not snapped to the key's 6.2.
TEST_F(WindTest, AReachedYawKeepsTheSteppedValue) {
    tbWindDirectionDesc* direction = Direction(L"Reach");
    direction->AddKey(0.05f, 0.0f, 0.0f, 0.0f, 0.0f, false, false);
    direction->AddKey(6.2f, 0.0f, 0.0f, 0.0f, 100.0f, false, false);
    tbWindInstance& instance = Instance(L"Reach", SteadyVelocity(0.1f), direction);
    for (int frame = 0; frame < 4; ++frame) {
        instance.Update();
    }
    EXPECT_NEAR(instance.GetDirection(), 0.05f - 0.2f + 6.2831855f, 1e-5f);
    instance.Update();
    EXPECT_NEAR(instance.GetDirection(), 0.05f - 0.2f + 6.2831855f, 1e-5f) << "held after reaching";
}

TEST_F(WindTest, AZeroTurnRateTurnsBySpeed) {
    tbWindDirectionDesc* direction = Direction(L"By speed");
    direction->AddKey(0.0f, 0.0f, 0.0f, 1.0f, 0.0f, false, false);
    direction->AddKey(1.0f, 1.0f, 0.0f, 0.5f, 100.0f, false, false);
    tbWindInstance& instance = Instance(L"By speed", SteadyVelocity(0.0f), direction);
    instance.Update();
    instance.Update();
    EXPECT_FLOAT_EQ(instance.GetDirection(), 0.0069813f);
    // Pitch moves by the yaw step times the fourth argument of the key being turned to, 0.5 here;
    // key 0 has 1.0 there.
    EXPECT_FLOAT_EQ(instance.GetPitch(), 0.0069813f * 0.5f);
}

// The yaw step of 0.34906587 times 18 is a full turn, so the instances spread evenly around the
// circle.
TEST_F(WindTest, GrassInstancesStartTogetherEachAtItsOwnYaw) {
    const tbIWind* grass = m_Manager->FindWind(L"Wind Grass");
    ASSERT_EQ(grass->GetInstanceCount(), 18);
    for (int k = 0; k < 18; ++k) {
        EXPECT_EQ(grass->GetInstance(k)->GetDirection(), static_cast<float>(k) * 0.34906587f) << k;
        EXPECT_EQ(grass->GetInstance(k)->GetSpeed(), 5.0f);
        EXPECT_EQ(grass->GetInstance(k)->GetName(), L"Wind Grass Instance");
    }
    // An instance index outside 0 to 17 gives null, unlike a key index, which falls back to the
    // first key.
    EXPECT_EQ(grass->GetInstance(18), nullptr);
    EXPECT_EQ(grass->GetInstance(-1), nullptr);
}

// Instance k starts at velocity key k, so the instances run through the same keys out of step.
TEST_F(WindTest, TurbulenceStaggersItsVelocityKeys) {
    const auto* turbulence = dynamic_cast<const tbWind*>(m_Manager->FindWind(L"Wind Tree Turbulence"));
    for (int k = 0; k < 18; ++k) {
        EXPECT_EQ(dynamic_cast<const tbWindInstance*>(turbulence->GetInstance(k))->GetVelocityIndex(), k);
    }
}

// The draws after seed 1 are 41, 18467, 6334 and 26500, used in the order speed, easing rate, turn
// rate, hold. With a lower turn bound of 0 no number is drawn for the turn rate, so the hold takes
// the third draw.
TEST_F(WindTest, RandomKeysSkipTheTurnDrawForAZeroBound) {
    tbWindVelocityDesc* velocity = Velocity(L"Random");
    SeedRand(1);
    velocity->AddRandomKeys(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1);
    ASSERT_EQ(velocity->GetKeyCount(), 1);
    EXPECT_EQ(velocity->GetKey(0)->speed, 41.0f / 32767.0f);
    EXPECT_EQ(velocity->GetKey(0)->easingRate, 18467.0f / 32767.0f);
    EXPECT_EQ(velocity->GetKey(0)->turnRate, 0.0f);
    EXPECT_EQ(velocity->GetKey(0)->hold, 6334.0f / 32767.0f);

    // Seeding again restarts the sequence. The turn rate now uses the third draw, 0.5 + 0.1933 *
    // 0.5, about 0.597, and the hold moves to the fourth. The count of 1 shows that the call
    // replaces the earlier keys.
    SeedRand(1);
    velocity->AddRandomKeys(0.0f, 1.0f, 0.0f, 1.0f, 0.5f, 1.0f, 0.0f, 1.0f, 1);
    ASSERT_EQ(velocity->GetKeyCount(), 1);
    EXPECT_EQ(velocity->GetKey(0)->turnRate, 0.5f + 6334.0f / 32767.0f * 0.5f);
    EXPECT_EQ(velocity->GetKey(0)->hold, 26500.0f / 32767.0f);
}

// Only a description without keys answers null for a key; once it has one, both 5 and -1 give key
// 0.
TEST_F(WindTest, KeysOutOfRangeGiveTheFirstAndAnEmptyDescriptionKeepsItsInstancesStill) {
    tbWindVelocityDesc* velocity = Velocity(L"Empty");
    EXPECT_EQ(velocity->GetKey(0), nullptr);
    tbWindInstance& instance = Instance(L"Empty", velocity, StillDirection());
    instance.Update();
    EXPECT_EQ(instance.GetSpeed(), 0.0f);
    EXPECT_EQ(instance.GetDirection(), 0.0f);
    velocity->AddKey(3.0f, 0.0f, 0.1f, 0.0f, true, true);
    EXPECT_EQ(velocity->GetKey(5), velocity->GetKey(0));
    EXPECT_EQ(velocity->GetKey(-1), velocity->GetKey(0));
}

// The hold is 0 and the turn rate is not, yet with no second key there is nothing to turn to, so
// yaw and pitch keep the key's values in every frame.
TEST_F(WindTest, AOneKeyDirectionStaysStill) {
    tbWindDirectionDesc* wave = Direction(L"One key");
    wave->AddKey(0.5f, 0.25f, 0.0f, 1.0f, 0.0f, false, false);
    tbWindInstance& instance = Instance(L"One key", SteadyVelocity(0.1f), wave);
    for (int frame = 0; frame < 6; ++frame) {
        instance.Update();
        EXPECT_EQ(instance.GetDirection(), 0.5f);
        EXPECT_EQ(instance.GetPitch(), 0.25f);
    }
}

}  // namespace
}  // namespace Tamber::ProceduralGardens
