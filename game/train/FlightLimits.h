#pragma once

#include <cstddef>

#include "platform/math/Types.h"

namespace Tamber {

class tbGame;
namespace Input {
class tbIControllerGlider;
}

// Where the flying train may meet the ground (the glider's step) or the
// flight floor (the ride's step) and go on.

// A nose pointing down by more than 45 degrees (forward.y at or below this)
// is a dive into the ground.
inline constexpr float kSteepDive = -0.7071f;
// Seconds of straight flight held on the ground before the skim ends in a crash.
inline constexpr float kLongestSkim = 5.0f;
// Height above the ground (or the floor) at which the skim time starts again.
inline constexpr float kSkimRelease = 3.0f;
// The car whose rest ends the fall after a crash and whose strike on the
// ground sounds the crash: the fifth part.
inline constexpr std::size_t kWatchedCar = 4;

// The glider controller of `game` as a glider; null outside the riding modes.
Input::tbIControllerGlider* GliderOf(const tbGame& game);

// Slows a crashed car's linear `velocity` to at most `factor` x 10 at
// `frameScale` (a long frame moves a body further, so the limit falls with
// it). True when it was faster and has been slowed.
bool ClampBodyVelocity(platform::math::Vec3& velocity, float factor, float frameScale);

}  // namespace Tamber
