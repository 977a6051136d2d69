#pragma once

namespace Tamber {

// The highest frame rate the game reports; a delta shorter than its frame
// (a timer that barely moved) reads as this.
inline constexpr int kMaxFramesPerSecond = 1000;

// Frames per second for a frame that took `delta` seconds: 1 / delta,
// truncated towards zero, at most kMaxFramesPerSecond. A delta that is not a
// positive number (a first frame, a clock that stood still or went back)
// gives 0 rather than a division by zero.
int FramesPerSecondOf(float delta);

}  // namespace Tamber
