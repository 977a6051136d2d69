#pragma once

#include <array>

#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "platform/math/Types.h"

namespace Tamber::Hud {

// The run values the HUD shows, stepped once a frame. Each step works on the
// report alone, so that the scoring rules can be checked without a level.

// The run clock: runs only from run state 3 on. FreeRide shows the time left
// of `parTime` (never below 0), the other modes the time run. The par time
// is split into minutes and seconds in every mode.
void StepRunClock(tbGame::tbReport& report, float& rideTime, int mode, int runState, float frameDelta,
                  float parTime);

// What a multiplier step asks of the achievements.
struct tbMultiplierEvents {
    // Doublings this frame, each counted on the "16xMultiplierAchieved" stat.
    int doublings = 0;
};

// Points scored since the last frame raise the bar by the running total
// since the last rise over the multiplier's divisor, doubling the multiplier
// (up to 16) when it fills. Without score, while the glider is turning and
// track is laid, the bar drains after half a second, halving the multiplier
// when it empties. `draining` is that glider-and-track condition.
tbMultiplierEvents StepMultiplier(tbGame::tbReport& report, float frameDelta, bool draining);

// The drawn bar follows the bar by 0.01 a frame-scale step and never passes it.
void StepShownBar(tbGame::tbReport& report, float frameScale);

// A full energy bar lasts five seconds of held accelerate or brake.
void StepEnergy(tbGame::tbReport& report, float frameDelta, bool spending);

// Stars newly earned by the score against the bronze, silver and gold
// scores, in that order; then the rank, the score of the next star (gold
// once all three are earned). Returns the star count reached.
int StepStars(tbGame::tbReport& report, const std::array<int, 3>& starScores);

// A bar's geometry in back-buffer units: `left` and `width` on the virtual
// screen at full value, `slide` units it moves right as it empties, and the
// screen's scale factors. Empty it is one unit wide.
struct tbBarGeometry {
    platform::math::Vec3 position;
    platform::math::Vec3 scale;
};
tbBarGeometry BarGeometry(float value, float left, float slide, float top, float width, float height,
                          float sx, float sy);

// The out-of-energy warning: the instance's blinking state after a frame.
// `enabled` is the state before; the timers are the game's.
bool StepOutOfEnergyWarning(bool enabled, float& timer, float& blink, float frameDelta);

}  // namespace Tamber::Hud
