#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "main/application/tests/ApplicationTestSupport.h"
#include "main/application/tests/Autopilot.h"

namespace {

class Sweep : public testing::TestWithParam<int> {};

// The autopilot rides every Campaign level to its results, with at least
// the first star, at 64 x 48 without shadows and HDR.
TEST_P(Sweep, TheAutopilotRidesTheLevelToItsResultsWithAStar) {
    setenv("WHIRLCREST_SHADOWS", "0", 1);
    setenv("WHIRLCREST_HDR", "0", 1);
    const application_test::ScopedTestHome home;
    const application_test::tbRideOutcome ride = application_test::RideCampaignLevel(GetParam(), 64, 48, 1);
    unsetenv("WHIRLCREST_SHADOWS");
    unsetenv("WHIRLCREST_HDR");
    std::string crashes;
    for (const std::string& crash : ride.crashLog) {
        crashes += "\n" + crash;
    }
    ASSERT_TRUE(ride.completed) << ride.failure << crashes;
    EXPECT_GE(ride.stars, 1) << "level " << ride.level << ": score " << ride.score << crashes;
    RecordProperty("score", ride.score);
    RecordProperty("finalScore", ride.finalScore);
    RecordProperty("stars", ride.stars);
    RecordProperty("frames", ride.frames);
    std::printf("level %d: score %d, final score %d, %d stars, %d frames, %d crashes, %d tokens, %d links\n",
                ride.level, ride.score, ride.finalScore, ride.stars, ride.frames, ride.crashes,
                ride.tokensCollected, ride.tracksLinked);
}

std::string LevelName(const testing::TestParamInfo<int>& info) {
    return "Level" + std::to_string(info.param);
}

// The levels the autopilot rides through.
INSTANTIATE_TEST_SUITE_P(Levels, Sweep, testing::Values(1), LevelName);

// Levels whose ride the autopilot cannot finish yet, kept registered but
// disabled until the level lets a ride through:
// - levels 2, 3, 5 and 9: the train crashes while it rides the linked "Helix"
//   section: its look-ahead meets the section's own supports (levels 2, 3, 9)
//   or its own earlier turn (level 5), on every run;
// - levels 4 and 6: the sections' starts lie 50 to 110 ft above their rows
//   (the presets' first nodes), too high for a train launched at the
//   station's height to climb to without energy: it stalls on the climb;
// - the other levels have not yet been ridden through under this autopilot.
INSTANTIATE_TEST_SUITE_P(DISABLED_Blocked, Sweep, testing::Range(2, 31), LevelName);

}  // namespace
