/*
 * These tests check the ride's speed, g-force, bonus and park light rules as plain functions,
 * without starting a game session. A test lays a short track of preset and style pairs, asks it
 * for the situation on one piece, changes the few fields its rule reads and compares the result.
 * The speed rules take a speed and return the new one, so they can be chained, and those that
 * change speed gradually also take a frame scale. The day-night light tests at the end reuse the
 * same track and situation but expect an optional park light instead of a speed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "game/track/TrackRecords/TrackRecords.h"
#include "game/train/RideRules.h"

namespace {

using Tamber::tbRideSituation;
using Tamber::tbTrackPiece;

// A built track of pieces by (preset, style).
class Track {
public:
    // Each piece is allocated on its own, so the raw pointers collected beside it stay valid while
    // both vectors grow.
    explicit Track(const std::vector<std::pair<int, int>>& pieces) {
        for (const auto& [preset, style] : pieces) {
            m_Owned.push_back(std::make_unique<tbTrackPiece>());
            m_Owned.back()->presetIndex = preset;
            m_Owned.back()->styleIndex = style;
            m_Pieces.push_back(m_Owned.back().get());
        }
    }
    // The defaults keep unrelated rules quiet: station index -1 matches no piece, and a top speed
    // of 1000 is far above the reference of 50, so no launch boost applies. Both ends of the train
    // stand on the same piece until a test moves one. The situation refers to pieces the track
    // owns, so the track must outlive it.
    tbRideSituation At(int index) const {
        tbRideSituation at;
        at.pieces = m_Pieces;
        at.index = index;
        at.lastCarIndex = index;
        at.distance = 100.0f;
        at.stationIndex = -1;
        at.parSpeed = 50.0f;
        at.topSpeed = 1000.0f;
        return at;
    }

private:
    // Sole owner of the pieces; m_Pieces holds the same pieces in the same order as plain
    // pointers.
    std::vector<std::unique_ptr<tbTrackPiece>> m_Owned;
    std::vector<tbTrackPiece*> m_Pieces;
};

// The pieces are listed from index 0, and index selects the one under the train. The expected
// speed is the one left after both the piece rules and the lift.
struct SpeedCase {
    const char* what;
    std::vector<std::pair<int, int>> pieces;
    int index;
    float speed;
    float expected;
};

class PieceRulesTest : public ::testing::TestWithParam<SpeedCase> {};

// Every rule of the piece under the train, the lift and the boost, at frame scale 1.
TEST_P(PieceRulesTest, TheSpeedFollowsThePieceUnderTheTrain) {
    const SpeedCase& c = GetParam();
    const Track track(c.pieces);
    tbRideSituation at = track.At(c.index);
    // The lift comes last, so its minimum of 30 applies to the speed the piece rules have already
    // changed.
    const float speed = Tamber::ApplyLift(Tamber::ApplyPieceRules(c.speed, 1.0f, at), at);
    EXPECT_FLOAT_EQ(speed, c.expected) << c.what;
}

// At frame scale 1 a brake takes off 0.75 and an accelerator adds 0.75, each stopping at its
// limit: 20.2 would fall to 19.45 but is held at 20, and 149.5 would reach 150.25 but is held at
// 150. The booster has no such limit, so 200 becomes 200.75. A day-night cap takes 2 per braking,
// hence 80 to 76 for preset 61 and 80 to 78 for preset 74.
INSTANTIATE_TEST_SUITE_P(
    Table, PieceRulesTest,
    ::testing::Values(
        SpeedCase{"lift preset 4 in the lift style", {{0, 0}, {4, 1}}, 1, 10.0f, 30.0f},
        SpeedCase{"lift preset 33 in the lift style", {{0, 0}, {33, 1}}, 1, 10.0f, 30.0f},
        SpeedCase{"preset 4 in another style", {{0, 0}, {4, 0}}, 1, 10.0f, 10.0f},
        SpeedCase{"a lift never slows", {{0, 0}, {4, 1}}, 1, 45.0f, 45.0f},
        SpeedCase{"brake preset 25", {{0, 0}, {25, 0}}, 1, 40.0f, 39.25f},
        SpeedCase{"brake preset 52 holds 20", {{0, 0}, {52, 0}}, 1, 20.2f, 20.0f},
        SpeedCase{"growing piece in the brake style", {{0, 0}, {2, 4}}, 1, 40.0f, 39.25f},
        SpeedCase{"booster 43, no cap", {{0, 0}, {43, 0}}, 1, 200.0f, 200.75f},
        SpeedCase{"growing accelerator", {{0, 0}, {2, 2}}, 1, 100.0f, 100.75f},
        SpeedCase{"growing accelerator caps at 150", {{0, 0}, {2, 2}}, 1, 149.5f, 150.0f},
        SpeedCase{"index 0 has no piece rules", {{25, 0}}, 0, 40.0f, 40.0f},
        SpeedCase{"no day-night cap on index 1", {{0, 0}, {61, 0}, {61, 0}, {0, 0}}, 1, 80.0f, 80.0f},
        SpeedCase{
            "day-night 61 cap brakes twice", {{0, 0}, {1, 0}, {61, 0}, {61, 0}, {0, 0}}, 2, 80.0f, 76.0f},
        SpeedCase{
            "day-night 74 cap brakes once", {{0, 0}, {1, 0}, {74, 0}, {74, 0}, {0, 0}}, 2, 80.0f, 78.0f},
        SpeedCase{"inside a run at least 10", {{0, 0}, {61, 0}, {61, 0}, {61, 0}, {0, 0}}, 2, 4.0f, 10.0f},
        SpeedCase{"the run's end speeds up to 60", {{0, 0}, {1, 0}, {73, 0}, {73, 0}}, 3, 59.5f, 60.0f}));

// The front is on an ordinary piece and only lastCarIndex points at the lift, so a check of the
// front alone would leave the speed at 5.
TEST(RideRulesTest, TheLiftAlsoPullsWhenOnlyTheLastCarIsOnIt) {
    const Track track({{0, 0}, {33, 1}, {0, 0}});
    tbRideSituation at = track.At(2);
    at.lastCarIndex = 1;
    EXPECT_TRUE(Tamber::IsOnLift(at));
    EXPECT_EQ(Tamber::ApplyLift(5.0f, at), 30.0f);
}

// The boost adds 2 per unit of frame scale while the highest speed so far is below the reference.
// The reference is parSpeed but at least 5: with a par of 2, a top speed of 4 still gets the
// boost. Current speed plays no part, so a train that has slowed down is not launched again.
TEST(RideRulesTest, TheLaunchBoostStopsOnceTheTopSpeedReachesTheReference) {
    const Track track({{0, 0}, {1, 0}, {0, 0}});
    tbRideSituation at = track.At(0);
    at.parSpeed = 50.0f;
    at.topSpeed = 49.9f;
    EXPECT_EQ(Tamber::ApplyLaunchBoost(10.0f, 1.0f, at), 12.0f);
    at.topSpeed = 50.0f;
    EXPECT_EQ(Tamber::ApplyLaunchBoost(10.0f, 1.0f, at), 10.0f) << "even if the train slowed since";
    at.parSpeed = 2.0f;
    at.topSpeed = 4.0f;
    EXPECT_EQ(Tamber::ApplyLaunchBoost(10.0f, 1.0f, at), 12.0f) << "the reference is 5 at least";
    at.freeRide = true;
    at.topSpeed = 79.0f;
    EXPECT_EQ(Tamber::ApplyLaunchBoost(10.0f, 1.0f, at), 12.0f) << "FreeRide's reference is 80";
    // Taking a new situation also drops the free ride flag and restores the par speed of 50.
    at = track.At(1);
    at.topSpeed = 0.0f;
    EXPECT_EQ(Tamber::ApplyLaunchBoost(10.0f, 2.0f, at), 14.0f) << "index 1, at frame scale 2";
    at.editor = true;
    EXPECT_EQ(Tamber::ApplyLaunchBoost(10.0f, 1.0f, at), 10.0f) << "not on index 1 in the editor";
    EXPECT_EQ(Tamber::ApplyLaunchBoost(10.0f, 1.0f, track.At(2)), 10.0f);
}

// The brake takes off 4 at frame scale 1 but never goes below 3, so 20 becomes 16 and 5 becomes 3
// rather than 1. The braking flag is an output written in both directions: it turns true at 50
// feet and is cleared again at 67.
TEST(RideRulesTest, TheStationBrakeActsShortOfTheStopOnTheStationPieceOnly) {
    const Track track({{0, 0}, {1, 0}});
    tbRideSituation at = track.At(1);
    at.stationIndex = 1;
    bool braking = false;
    at.distance = 50.0f;
    EXPECT_EQ(Tamber::ApplyStationBrake(20.0f, 1.0f, at, braking), 16.0f);
    EXPECT_TRUE(braking);
    EXPECT_EQ(Tamber::ApplyStationBrake(5.0f, 1.0f, at, braking), 3.0f) << "it crawls in at 3";
    at.distance = 67.0f;
    EXPECT_EQ(Tamber::ApplyStationBrake(20.0f, 1.0f, at, braking), 20.0f);
    EXPECT_FALSE(braking);
    at.distance = 20.0f;
    at.kidsLevel = true;
    EXPECT_EQ(Tamber::ApplyStationBrake(20.0f, 1.0f, at, braking), 20.0f) << "in Kids only beyond 30";
    at.stationIndex = 0;
    at.kidsLevel = false;
    EXPECT_EQ(Tamber::ApplyStationBrake(20.0f, 1.0f, at, braking), 20.0f) << "another piece";
}

// Style 4 brakes and style 2 accelerates, both by 0.75 times the frame scale: 20.5 would land on
// 19.75 and is held at 20, while 50 at scale 2 gains 1.5.
TEST(RideRulesTest, TheBuildingStyleBrakesToTwentyOrAcceleratesToOneHundredFifty) {
    EXPECT_EQ(Tamber::ApplyBuildingStyle(20.5f, 1.0f, 4), 20.0f);
    EXPECT_EQ(Tamber::ApplyBuildingStyle(149.5f, 1.0f, 2), 150.0f);
    EXPECT_EQ(Tamber::ApplyBuildingStyle(50.0f, 2.0f, 2), 51.5f);
    EXPECT_EQ(Tamber::ApplyBuildingStyle(50.0f, 1.0f, 0), 50.0f);
}

// The golden values are worked out from the definitions by hand (gravity
// 32.174 / 900): a move of (0.5, 0, 10) turns the car by atan2(0.5, 10), a
// move of (0, 1, 10) pitches it up by atan2(1, 10).
TEST(RideRulesTest, TheGValuesOfATurnAClimbAndASpeedChange) {
    // Gravity in feet per frame squared at 30 frames a second. The golden numbers fit speed
    // squared times the turned angle over the length moved, divided by this: 60 mph is 2.933 feet
    // a frame, so the turn gives 8.604 * 0.04996 / 10.0125 / 0.03575, about 1.201, plus a constant
    // 0.005. Vertical adds 1 for standing still.
    constexpr float kGravity = 32.174f / 900.0f;
    const platform::math::Vec3 origin{};
    const platform::math::Vec3 ahead{0.0f, 0.0f, 1.0f};
    const platform::math::Vec3 up{0.0f, 1.0f, 0.0f};
    const Tamber::tbGForces turn =
        Tamber::ComputeGForces(origin, ahead, up, {0.5f, 0.0f, 10.0f}, ahead, up, 60.0f, 55.0f, kGravity);
    EXPECT_NEAR(turn.lateral, 1.2059546f, 1e-4f);
    EXPECT_NEAR(turn.vertical, 1.005f, 1e-6f);
    EXPECT_NEAR(turn.acceleration, 6.8428195f, 1e-4f);
    const Tamber::tbGForces climb =
        Tamber::ComputeGForces(origin, ahead, up, {0.0f, 1.0f, 10.0f}, ahead, up, 60.0f, 60.0f, kGravity);
    EXPECT_NEAR(climb.vertical, 3.3920318f, 1e-4f);
    EXPECT_NEAR(climb.lateral, 0.005f, 1e-6f);
    EXPECT_NEAR(climb.acceleration, 0.005f, 1e-6f);
}

// The bonus grows from 1 to 4 with the share of the limit left over: half the limit left gives 1 +
// 3 * 0.5 = 2.5. Running over the limit still gives 1, not less.
TEST(RideRulesTest, TheTimeBonusRewardsTimeLeftOfTheLimit) {
    EXPECT_EQ(Tamber::TimeBonus(100.0f, 100.0f), 1.0f);
    EXPECT_EQ(Tamber::TimeBonus(100.0f, 120.0f), 1.0f);
    EXPECT_FLOAT_EQ(Tamber::TimeBonus(100.0f, 50.0f), 2.5f);
    EXPECT_FLOAT_EQ(Tamber::TimeBonus(100.0f, 0.0f), 4.0f);
}

}  // namespace

namespace {

// An empty expected value means the function returns no light at all, which is a different answer
// from returning the day light.
struct LightCase {
    const char* what;
    std::vector<std::pair<int, int>> pieces;
    int index;
    float distance;
    std::optional<Tamber::tbParkLight> expected;
};

class DayNightLightTest : public ::testing::TestWithParam<LightCase> {};

// A default-constructed light is day. The two nights differ only in how high the water stands, 45
// against 45.5.
constexpr Tamber::tbParkLight kDay{};
constexpr Tamber::tbParkLight kNight{45.0f, 0.05f, 0, false};
constexpr Tamber::tbParkLight kLargeNight{45.5f, 0.05f, 0, false};

// Night falls past a section's first piece, once the front is into the
// piece, and lifts on the piece that ends the section.
TEST_P(DayNightLightTest, NightFallsInsideASectionAndLiftsOnItsLastPiece) {
    const LightCase& c = GetParam();
    const Track track(c.pieces);
    tbRideSituation at = track.At(c.index);
    at.distance = c.distance;
    EXPECT_EQ(Tamber::DayNightLightAt(at), c.expected) << c.what;
}

// The end of a section wins over its inside: in the two-piece section, index 3 is both the second
// piece and the last, and the answer is day. It also needs no distance, as day comes back at 0.0,
// whereas night is still absent at 0.0 on the second piece.
INSTANTIATE_TEST_SUITE_P(
    Table, DayNightLightTest,
    ::testing::Values(
        LightCase{"the section's first piece",
                  {{0, 0}, {1, 0}, {61, 0}, {61, 0}, {61, 0}, {0, 0}},
                  2,
                  50.0f,
                  std::nullopt},
        LightCase{
            "past the first piece", {{0, 0}, {1, 0}, {61, 0}, {61, 0}, {61, 0}, {0, 0}}, 3, 50.0f, kNight},
        LightCase{"at the very start of the second piece",
                  {{0, 0}, {1, 0}, {61, 0}, {61, 0}, {61, 0}, {0, 0}},
                  3,
                  0.0f,
                  std::nullopt},
        LightCase{"the large section's water stands higher",
                  {{0, 0}, {1, 0}, {76, 0}, {76, 0}, {76, 0}, {0, 0}},
                  3,
                  1.0f,
                  kLargeNight},
        LightCase{"the piece that ends the section",
                  {{0, 0}, {1, 0}, {73, 0}, {73, 0}, {73, 0}, {0, 0}},
                  4,
                  0.0f,
                  kDay},
        LightCase{"a section ending the track", {{0, 0}, {1, 0}, {74, 0}, {74, 0}}, 3, 10.0f, kDay},
        LightCase{"ordinary track", {{0, 0}, {1, 0}, {25, 0}, {0, 0}}, 2, 10.0f, std::nullopt},
        LightCase{"index 0", {{61, 0}, {61, 0}}, 0, 10.0f, std::nullopt}));

}  // namespace
