/*
 * Steps the run values the HUD shows and turns bar fill levels into screen geometry. The functions
 * keep no state of their own: what has to last from frame to frame sits in the report or in the
 * time references passed in by the caller. Score changes drive the multiplier and the stars, while
 * frame time drives the clock, the draining, the energy and the warning. Within a frame
 * StepMultiplier should run before StepShownBar, which moves the drawn bar towards the value the
 * former leaves behind.
 */
#include "game/hud/HudValues.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Tamber::Hud {
namespace {

constexpr int kRunningState = 3;
constexpr float kSecondsPerMinute = 60.0f;
constexpr int kTopMultiplier = 16;
// Seconds without score before the bar drains.
constexpr float kDrainDelay = 0.5f;
constexpr float kShownBarStep = 0.01f;
constexpr float kEnergySeconds = 5.0f;

// Points that fill the bar, by multiplier.
float RiseDivisor(int multiplier) {
    switch (multiplier) {
        case 1:
            return 1000.0f;
        case 2:
            return 4000.0f;
        case 4:
            return 16000.0f;
        case 8:
            return 60000.0f;
        default:
            // Reached by 16, the top multiplier: starting from 1, doubling and halving pass only
            // through 1, 2, 4, 8 and 16.
            return 240000.0f;
    }
}

// Seconds a full bar lasts while draining, by multiplier; 16 drains by half
// the frame delta, two seconds.
float DrainSeconds(int multiplier) {
    switch (multiplier) {
        case 1:
            return 20.0f;
        case 2:
            return 10.0f;
        case 4:
            return 5.0f;
        case 8:
            return 3.0f;
        default:
            return 2.0f;
    }
}

std::int32_t Whole(float value) {
    return static_cast<std::int32_t>(std::trunc(value));
}

}  // namespace

void StepRunClock(tbGame::tbReport& report, float& rideTime, int mode, int runState, float frameDelta,
                  float parTime) {
    if (runState >= kRunningState) {
        rideTime += frameDelta;
    }
    // With a par of 90 and a ride time of 95.5, FreeRide shows 0 and the other modes 95.5, which
    // splits into 1 minute and 35 seconds.
    const float shown = mode == kModeFreeRide ? std::max(parTime - rideTime, 0.0f) : rideTime;
    report.TimeMinutes = Whole(shown / kSecondsPerMinute);
    report.TimeSeconds = Whole(std::fmod(shown, kSecondsPerMinute));
    report.ParMinutes = Whole(parTime / kSecondsPerMinute);
    report.ParSeconds = Whole(std::fmod(parTime, kSecondsPerMinute));
}

tbMultiplierEvents StepMultiplier(tbGame::tbReport& report, float frameDelta, bool draining) {
    tbMultiplierEvents events;
    if (report.Score != report.LastScore) {
        report.DrainTimer = 0.0f;
        report.MultiplierPoints += report.Score - report.LastScore;
        report.LastScore = report.Score;
        // The whole running total is added at each gain, not just the new points, so gains
        // compound: at multiplier 1, two gains of 200 add 0.2 and then 0.4, leaving the bar at
        // 0.6.
        report.MultiplierBar += static_cast<float>(report.MultiplierPoints) / RiseDivisor(report.Multiplier);
        report.MultiplierBar = std::min(report.MultiplierBar, 1.0f);
        // What overshoots the full bar is dropped, and one call doubles once at most. At 16 the
        // bar just stays full.
        if (report.MultiplierBar >= 1.0f && report.Multiplier < kTopMultiplier) {
            report.Multiplier *= 2;
            report.MultiplierBar = 0.0f;
            report.MultiplierBarShown = 0.0f;
            report.MultiplierPoints = 0;
            events.doublings = 1;
        }
        return events;
    }
    // Any frame without draining restarts the wait, so the half second has to pass in one unbroken
    // stretch.
    if (!draining) {
        report.DrainTimer = 0.0f;
        return events;
    }
    report.DrainTimer += frameDelta;
    if (report.DrainTimer <= kDrainDelay) {
        return events;
    }
    // Only this frame's time is taken off, not the half second already waited. At multiplier 1, a
    // frame of 0.05 seconds removes 0.0025.
    report.MultiplierBar -= frameDelta / DrainSeconds(report.Multiplier);
    if (report.MultiplierBar <= 0.0f) {
        report.MultiplierBar = 0.0f;
        // Dropping from 8 to 4 leaves a full bar that then lasts 5 seconds. At 1 there is nothing
        // lower, so the bar rests at 0.
        if (report.Multiplier > 1) {
            report.Multiplier /= 2;
            report.MultiplierBar = 1.0f;
            report.MultiplierBarShown = 1.0f;
        }
    }
    return events;
}

void StepShownBar(tbGame::tbReport& report, float frameScale) {
    const float step = kShownBarStep * frameScale;
    // The clamp to the target stops the bar from swinging around it: 0.495 with a step of 0.01
    // towards 0.5 lands on 0.5. Equal values take the other branch and stay unchanged.
    if (report.MultiplierBarShown < report.MultiplierBar) {
        report.MultiplierBarShown = std::min(report.MultiplierBarShown + step, report.MultiplierBar);
    } else {
        report.MultiplierBarShown = std::max(report.MultiplierBarShown - step, report.MultiplierBar);
    }
}

void StepEnergy(tbGame::tbReport& report, float frameDelta, bool spending) {
    if (spending) {
        // A frame of 0.05 seconds costs 0.01 of the bar; the floor at 0 absorbs the last partial
        // step.
        report.Energy = std::max(report.Energy - frameDelta / kEnergySeconds, 0.0f);
    }
}

int StepStars(tbGame::tbReport& report, const std::array<int, 3>& starScores) {
    // A star score of 0 or less is a star the level does not award.
    for (int star = 0; star < 3; ++star) {
        const int needed = starScores[static_cast<std::size_t>(star)];
        if (report.Stars == star && needed > 0 && report.Score >= needed) {
            report.Stars = star + 1;
        }
    }
    // The cap at 2 keeps the index inside the three scores once gold is earned.
    report.NextStarScore = starScores[static_cast<std::size_t>(std::min(report.Stars, 2))];
    return report.Stars;
}

tbBarGeometry BarGeometry(float value, float left, float slide, float top, float width, float height,
                          float sx, float sy) {
    // With left 10, slide 100 and width 512, a value of 0.5 gives position 60 and width 256.5
    // before scaling; at 0 they are 110 and 1.
    return {.position = {(left + slide * (1.0f - value)) * sx, top * sy, 0.0f},
            .scale = {(1.0f + (width - 1.0f) * value) * sx, height * sy, 1.0f}};
}

bool StepOutOfEnergyWarning(bool enabled, float& timer, float& blink, float frameDelta) {
    // Once the time has run out the warning is forced off, whatever phase the blink was in.
    if (timer <= 0.0f) {
        return false;
    }
    timer -= frameDelta;
    blink -= frameDelta;
    // Flips the state about every 0.1 seconds. The timer is set anew rather than topped up, so a
    // long frame still causes a single flip.
    if (blink <= 0.0f) {
        blink = 0.1f;
        return !enabled;
    }
    return enabled;
}

}  // namespace Tamber::Hud
