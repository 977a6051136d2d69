#pragma once

#include <vector>

namespace Tamber::Hud {

// The play keys' rules, apart from the game so that they can be checked
// without a level.

// The buttons of input record 0 the play keys read.
inline constexpr int kAccelerateButton = 0;
inline constexpr int kBrakeButton = 1;
inline constexpr int kActionButton = 2;
inline constexpr int kCameraBackButton = 5;
inline constexpr int kCameraForwardButton = 6;
inline constexpr int kLinkToggleAltButton = 8;
inline constexpr int kLinkToggleButton = 9;

// The track style the energy keys ask for: 2 accelerating, 4 braking, 0
// none. Accelerating needs energy, or in FreeRide the first car below 500;
// braking needs energy, or FreeRide.
int WantedTrackStyle(bool accelerate, bool brake, float energy, int mode, float firstCarHeight);

// The link choice after one press of a link key: -1 (off) and 0 (on) swap.
int ToggleLinkSelection(int selection);

// Whether a built piece's preset is a day-and-night ride piece, and whether
// it is one of the pieces the ride camera keeps its distance on.
bool IsRidePiece(int preset);
bool IsSpecialPiece(int preset);

// What the ride camera's easing targets depend on.
struct tbEasingSituation {
    bool replay = false;
    float trainSpeed = 0.0f;
    int runState = 0;
    // The train's spline index and the presets of the built pieces.
    int splineIndex = 0;
    std::vector<int> presets;
    int mode = 0;
    bool layingTrack = false;
    bool trackLinked = false;
    float chaseDistance = 100.0f;
};

// The pitch and distance the ride camera eases to.
struct tbEasingTargets {
    float pitch = 0.0f;
    float distance = 0.0f;
};
tbEasingTargets EasingTargets(const tbEasingSituation& at);

// Whether a value that reaches its target this frame counts as arrived:
// in a replay above 50 mph, or outside one while the track is laid.
bool MayArrive(const tbEasingSituation& at);

// One easing step of `current` towards `target`: 3% of the way, at least
// 0.003, never past it. `reached` tells whether the step ended on it.
float EaseToward(float current, float target, bool& reached);

}  // namespace Tamber::Hud
