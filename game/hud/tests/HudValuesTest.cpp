/*
 * Checks the HUD's arithmetic on plain report structures, without starting a game or a GUI. A test
 * fills in a report, calls one step function with a chosen frame time and reads the report back.
 * State such as the bar, the points since the last rise and the drain timer lives in the report
 * between calls, so the order and number of steps matter. The score is a running total; the step
 * compares it with the last score it saw.
 */
#include <gtest/gtest.h>

#include <array>

#include "game/core/GameGlobals.h"
#include "game/hud/HudValues.h"

namespace {

using Tamber::tbGame;
namespace Hud = Tamber::Hud;

// At this rate the half second before a drain is 15 frames and a tenth of a second is 3.
constexpr float kFrame = 1.0f / 30.0f;

// A fresh report: multiplier 1, everything else 0.
tbGame::tbReport FreshReport() {
    return tbGame::tbReport();
}

TEST(HudMultiplierTest, AThousandPointsInOneFrameDoubleTheMultiplierWithAnEmptyBar) {
    tbGame::tbReport report = FreshReport();
    // The shown bar normally eases toward the real one; starting it at 0.3 proves that a doubling
    // sets it to 0 at once.
    report.MultiplierBarShown = 0.3f;
    report.Score = 1000;
    const Hud::tbMultiplierEvents events = Hud::StepMultiplier(report, kFrame, false);
    // 1000 / 1000 is exactly 1, and reaching 1 is enough to double.
    EXPECT_EQ(events.doublings, 1);
    EXPECT_EQ(report.Multiplier, 2);
    EXPECT_EQ(report.MultiplierBar, 0.0f);
    EXPECT_EQ(report.MultiplierBarShown, 0.0f);
    EXPECT_EQ(report.MultiplierPoints, 0);
    EXPECT_EQ(report.LastScore, 1000);
}

TEST(HudMultiplierTest, TheRunningTotalSinceTheLastRiseIsAddedEveryFrame) {
    tbGame::tbReport report = FreshReport();
    report.Score = 400;
    EXPECT_EQ(Hud::StepMultiplier(report, kFrame, false).doublings, 0);
    EXPECT_EQ(report.Multiplier, 1);
    EXPECT_FLOAT_EQ(report.MultiplierBar, 0.4f);
    // 0.4 + 700 / 1000 passes 1, though 700 points alone would not.
    report.Score = 700;
    // This frame gained just 300 points, yet the whole 700 since the last rise goes in: 0.4 + 0.7
    // = 1.1. Adding the gain alone would stop at 0.7 and not double.
    EXPECT_EQ(Hud::StepMultiplier(report, kFrame, false).doublings, 1);
    EXPECT_EQ(report.Multiplier, 2);
    EXPECT_EQ(report.MultiplierBar, 0.0f);
}

TEST(HudMultiplierTest, TheDivisorGrowsWithTheMultiplier) {
    struct Case {
        int multiplier;
        int points;
        float bar;
    };
    // A quarter bar each time gives divisors of 4000, 16000, 60000 and 240000. They are near 1000
    // times the multiplier squared but do not follow it: that would be 64000 at 8.
    for (const Case c :
         {Case{2, 1000, 0.25f}, Case{4, 4000, 0.25f}, Case{8, 15000, 0.25f}, Case{16, 60000, 0.25f}}) {
        tbGame::tbReport report = FreshReport();
        report.Multiplier = c.multiplier;
        report.Score = c.points;
        Hud::StepMultiplier(report, kFrame, false);
        EXPECT_FLOAT_EQ(report.MultiplierBar, c.bar) << "at multiplier " << c.multiplier;
        EXPECT_EQ(report.Multiplier, c.multiplier);
    }
}

TEST(HudMultiplierTest, AtSixteenTheBarStaysFullAndTheMultiplierDoesNotRise) {
    tbGame::tbReport report = FreshReport();
    report.Multiplier = 16;
    report.MultiplierBar = 0.9f;
    // 500000 / 240000 is about 2.1 on top of the 0.9 already there, far past full, so both the cap
    // on the bar and the cap on the multiplier are put to the test.
    report.Score = 500000;
    EXPECT_EQ(Hud::StepMultiplier(report, kFrame, false).doublings, 0);
    EXPECT_EQ(report.Multiplier, 16);
    EXPECT_EQ(report.MultiplierBar, 1.0f);
}

// Frames of draining until the multiplier changes.
int FramesUntilHalved(tbGame::tbReport& report) {
    const int start = report.Multiplier;
    // Counts from 1, so the result is the number of steps taken, including the one that changed
    // the multiplier. The limit ends the loop if no change comes; the -1 returned then falls
    // outside the ranges the callers accept.
    for (int frame = 1; frame <= 10000; ++frame) {
        Hud::StepMultiplier(report, kFrame, true);
        if (report.Multiplier != start) {
            return frame;
        }
    }
    return -1;
}

TEST(HudMultiplierTest, DrainingAtSixteenEmptiesAFullBarInTwoSecondsAfterHalfASecondThenHalvesIt) {
    tbGame::tbReport report = FreshReport();
    report.Multiplier = 16;
    report.MultiplierBar = 1.0f;
    // 15 frames of waiting and 60 of draining make 75.
    const int frames = FramesUntilHalved(report);
    // 0.5 s of grace and 2 s of drain, give or take a frame of rounding.
    EXPECT_GE(frames, 74);
    EXPECT_LE(frames, 77);
    EXPECT_EQ(report.Multiplier, 8);
    // Halving refills the bar, shown bar included, so a drain that goes on has a full bar to empty
    // at 8 before the next halving.
    EXPECT_EQ(report.MultiplierBar, 1.0f);
    EXPECT_EQ(report.MultiplierBarShown, 1.0f);
}

TEST(HudMultiplierTest, TheDrainTakesLongerAtLowerMultipliersAndStopsAtOne) {
    struct Case {
        int multiplier;
        float seconds;
    };
    for (const Case c : {Case{2, 10.0f}, Case{4, 5.0f}, Case{8, 3.0f}}) {
        tbGame::tbReport report = FreshReport();
        report.Multiplier = c.multiplier;
        report.MultiplierBar = 1.0f;
        // At multiplier 2 the expected time is 0.5 + 10 seconds, or 315 frames, with two frames of
        // tolerance.
        const float seconds = static_cast<float>(FramesUntilHalved(report)) * kFrame;
        EXPECT_NEAR(seconds, 0.5f + c.seconds, 2.0f * kFrame) << "at multiplier " << c.multiplier;
    }
    tbGame::tbReport report = FreshReport();
    // 100 frames are over 3 seconds, more than enough to empty a hundredth of a bar. At multiplier
    // 1 there is nothing left to halve, so the bar rests at 0.
    report.MultiplierBar = 0.01f;
    for (int frame = 0; frame < 100; ++frame) {
        Hud::StepMultiplier(report, kFrame, true);
    }
    EXPECT_EQ(report.Multiplier, 1);
    EXPECT_EQ(report.MultiplierBar, 0.0f);
}

TEST(HudMultiplierTest, WithoutTurningWhileLayingTrackTheBarHoldsAndTheWaitStartsAgain) {
    tbGame::tbReport report = FreshReport();
    report.Multiplier = 4;
    report.MultiplierBar = 0.5f;
    // 14 frames are 0.467 s, one frame short of the half second after which the bar starts to
    // fall.
    for (int frame = 0; frame < 14; ++frame) {
        Hud::StepMultiplier(report, kFrame, true);
    }
    EXPECT_GT(report.DrainTimer, 0.4f);
    // A single frame without draining sets the wait back to 0. Without that, the two runs of 14
    // frames would add up to 0.93 s and the bar would have dropped below 0.5.
    Hud::StepMultiplier(report, kFrame, false);
    EXPECT_EQ(report.DrainTimer, 0.0f);
    for (int frame = 0; frame < 14; ++frame) {
        Hud::StepMultiplier(report, kFrame, true);
    }
    EXPECT_EQ(report.MultiplierBar, 0.5f);
}

TEST(HudBarTest, TheShownBarFollowsByOneHundredthAFrameWithoutPassing) {
    tbGame::tbReport report = FreshReport();
    report.MultiplierBar = 0.025f;
    Hud::StepShownBar(report, 1.0f);
    EXPECT_FLOAT_EQ(report.MultiplierBarShown, 0.01f);
    // The second argument counts frames. Two more steps of 0.01 would reach 0.03, so the shown bar
    // stops at its target of 0.025; on the way down it moves by the same step, to 0.015.
    Hud::StepShownBar(report, 2.0f);
    EXPECT_FLOAT_EQ(report.MultiplierBarShown, 0.025f);
    report.MultiplierBar = 0.0f;
    Hud::StepShownBar(report, 1.0f);
    EXPECT_FLOAT_EQ(report.MultiplierBarShown, 0.015f);
}

TEST(HudBarTest, BarsMatchTheirCreationAtFullValueAndAreOneUnitWideEmpty) {
    struct Case {
        float value;
        float x;
        float width;
    };
    // The score bar on a 640 x 512 screen: half of every virtual unit.
    for (const Case c : {Case{1.0f, 5.0f, 256.0f}, Case{0.0f, 55.0f, 0.5f}}) {
        // The left edge is 10 + 100 x (1 - value) and the width 1 + 511 x value, both then halved.
        // Full gives 10 and 512 units, so 5 and 256 pixels; empty gives 110 and 1, so 55 and 0.5.
        // The one unit left keeps the scale above zero.
        const Hud::tbBarGeometry bar =
            Hud::BarGeometry(c.value, 10.0f, 100.0f, 40.0f, 512.0f, 48.0f, 0.5f, 0.5f);
        EXPECT_FLOAT_EQ(bar.position.x, c.x);
        EXPECT_FLOAT_EQ(bar.position.y, 20.0f);
        EXPECT_FLOAT_EQ(bar.scale.x, c.width);
        EXPECT_FLOAT_EQ(bar.scale.y, 24.0f);
        EXPECT_FLOAT_EQ(bar.scale.z, 1.0f);
    }
    const Hud::tbBarGeometry empty =
        Hud::BarGeometry(0.0f, 282.0f, 200.0f, 918.0f, 820.0f, 64.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(empty.position.x, 482.0f);
    EXPECT_FLOAT_EQ(empty.scale.x, 1.0f);
}

TEST(HudEnergyTest, AFullBarLastsFiveSecondsOfSpendingAndNeverGoesBelowZero) {
    tbGame::tbReport report = FreshReport();
    report.Energy = 1.0f;
    Hud::StepEnergy(report, 1.0f, false);
    EXPECT_EQ(report.Energy, 1.0f);
    // 2.5 of the 5 seconds take half the bar. The 3 seconds after that would take 0.6 from the 0.5
    // left, so the result is held at 0.
    Hud::StepEnergy(report, 2.5f, true);
    EXPECT_FLOAT_EQ(report.Energy, 0.5f);
    Hud::StepEnergy(report, 3.0f, true);
    EXPECT_EQ(report.Energy, 0.0f);
}

TEST(HudEnergyTest, TheWarningBlinksFiveTimesASecondWhileItsTimerRuns) {
    float timer = 2.0f;
    float blink = 0.0f;
    bool shown = false;
    int toggles = 0;
    for (int frame = 0; frame < 60; ++frame) {
        // The timer and the blink phase are passed by reference and carried on by the call; the
        // caller keeps the visible state and hands it back in.
        const bool next = Hud::StepOutOfEnergyWarning(shown, timer, blink, kFrame);
        toggles += next != shown ? 1 : 0;
        shown = next;
    }
    // One toggle every 0.1 s for 2 s, the first at once.
    EXPECT_GE(toggles, 19);
    EXPECT_LE(toggles, 21);
    // Passes true on purpose: once the time is up the warning must go off even if the last toggle
    // had switched it on.
    EXPECT_FALSE(Hud::StepOutOfEnergyWarning(true, timer, blink, kFrame)) << "the timer has run out";
}

TEST(HudStarsTest, AScorePastAllThreeEarnsThemInOneFrameAndTheRankStaysGold) {
    tbGame::tbReport report = FreshReport();
    report.Score = 5000;
    EXPECT_EQ(Hud::StepStars(report, {1000, 2000, 3000}), 3);
    EXPECT_EQ(report.NextStarScore, 3000);
}

TEST(HudStarsTest, TheRankIsTheScoreOfTheNextStar) {
    tbGame::tbReport report = FreshReport();
    report.Score = 10;
    EXPECT_EQ(Hud::StepStars(report, {1000, 2000, 3000}), 0);
    EXPECT_EQ(report.NextStarScore, 1000);
    report.Score = 1500;
    EXPECT_EQ(Hud::StepStars(report, {1000, 2000, 3000}), 1);
    EXPECT_EQ(report.NextStarScore, 2000);
}

TEST(HudStarsTest, AStarScoreOfZeroAwardsNoStar) {
    tbGame::tbReport report = FreshReport();
    // A score of 0 already equals these thresholds, so a plain comparison would award three stars
    // at the start of a run.
    EXPECT_EQ(Hud::StepStars(report, {0, 0, 0}), 0);
    report.Score = 100;
    // A zero also blocks the stars behind it: 100 points pass 50 and 60, but stars are earned in
    // order. In the next case the first star is earned and the zero in second place stops the
    // third.
    EXPECT_EQ(Hud::StepStars(report, {0, 50, 60}), 0);
    EXPECT_EQ(Hud::StepStars(report, {50, 0, 60}), 1);
}

TEST(HudClockTest, TheClockRunsOnlyFromRunStateThree) {
    tbGame::tbReport report = FreshReport();
    float rideTime = 0.0f;
    for (int state : {0, 1, 2}) {
        Hud::StepRunClock(report, rideTime, Tamber::kModeCampaign, state, 1.0f, 90.0f);
    }
    EXPECT_EQ(rideTime, 0.0f);
    // Both 3 and 102 run the clock. 61.5 + 1 = 62.5 seconds shows as 1:02, with the fraction
    // dropped, and a par of 90 as 1:30.
    Hud::StepRunClock(report, rideTime, Tamber::kModeCampaign, 3, 61.5f, 90.0f);
    Hud::StepRunClock(report, rideTime, Tamber::kModeCampaign, 102, 1.0f, 90.0f);
    EXPECT_EQ(rideTime, 62.5f);
    EXPECT_EQ(report.TimeMinutes, 1);
    EXPECT_EQ(report.TimeSeconds, 2);
    EXPECT_EQ(report.ParMinutes, 1);
    EXPECT_EQ(report.ParSeconds, 30);
}

TEST(HudClockTest, FreeRideCountsDownFromItsTimeLimitAndStopsAtZero) {
    tbGame::tbReport report = FreshReport();
    float rideTime = 0.0f;
    // 120 - 30.5 = 89.5 seconds left, shown as 1:29. The 100 seconds added next go past the limit,
    // and the display stays at 0:00 instead of turning negative.
    Hud::StepRunClock(report, rideTime, Tamber::kModeFreeRide, 3, 30.5f, 120.0f);
    EXPECT_EQ(report.TimeMinutes, 1);
    EXPECT_EQ(report.TimeSeconds, 29);
    Hud::StepRunClock(report, rideTime, Tamber::kModeFreeRide, 3, 100.0f, 120.0f);
    EXPECT_EQ(report.TimeMinutes, 0);
    EXPECT_EQ(report.TimeSeconds, 0);
    EXPECT_EQ(report.ParMinutes, 2);
}

}  // namespace
