#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "game/core/Game.h"

namespace Tamber {

namespace Framework {
struct tbSteamStat;
}
namespace Audio {
class tbISoundInstance;
}
namespace GUI {
class tbIRadar;
}

// The results report of the run: what the HUD, the results page and the
// scoring read and write. Every value starts at 0 but Multiplier, at 1.
struct tbGame::tbReport {
    virtual ~tbReport() = default;

    float TopSpeed = 0.0f;
    float TopVerticalG = 0.0f;
    float TopAccelerationG = 0.0f;
    float TopLateralG = 0.0f;
    float Speed = 0.0f;
    float PreviousSpeed = 0.0f;
    // This frame's G values.
    float VerticalG = 0.0f;
    float LateralG = 0.0f;
    float AccelerationG = 0.0f;
    std::int32_t ObjectivesHit = 0;
    std::int32_t Score = 0;
    // Whole feet: the summed spline lengths of the built track, truncated.
    std::int32_t TrackLength = 0;
    std::int32_t SupportCount = 0;
    std::int32_t Smoothness = 0;
    std::int32_t Nausea = 0;
    std::int32_t TopSpeedWhole = 0;
    std::int32_t TopVerticalGWhole = 0;
    std::int32_t TopAccelerationGWhole = 0;
    std::int32_t TopLateralGWhole = 0;
    std::int32_t SpeedMph = 0;
    // The hundredths of the speed and the top speed, as the HUD shows them.
    std::int32_t SpeedHundredths = 0;
    std::int32_t TopSpeedHundredths = 0;
    std::int32_t LastScore = 0;
    std::int32_t Multiplier = 1;
    std::int32_t MultiplierPoints = 0;
    std::int32_t TimeMinutes = 0;
    std::int32_t TimeSeconds = 0;
    std::int32_t ParMinutes = 0;
    std::int32_t ParSeconds = 0;
    std::int32_t NextStarScore = 0;
    std::int32_t Stars = 0;
    float MultiplierBar = 0.0f;
    float DrainTimer = 0.0f;
    float MultiplierBarShown = 0.0f;
    float Energy = 0.0f;
    std::int32_t Stunts = 0;
    std::int32_t ObjectsBroken = 0;
    float TimeBonus = 0.0f;
    std::int32_t FinalScore = 0;
};

// The game modes by their numbers.
inline constexpr std::int32_t kModeCampaign = 0;
inline constexpr std::int32_t kModeRacing = 1;
inline constexpr std::int32_t kModeFreeRide = 2;
inline constexpr std::int32_t kModeEditor = 3;

// Game-wide state that outlives one game process; the level set-up resets it.
extern tbGame::tbReport g_Report;
// 0 "Campaign", 1 "Racing", 2 "FreeRide", 3 the track editor.
extern std::int32_t g_GameMode;
// The level number, from 1.
extern std::int32_t g_LevelIndex;
extern std::int32_t g_UnlockedLevels;
// Non-zero while a replay runs: nothing scores.
extern std::int32_t g_SuppressScoring;
// The level's effect sounds by index (LevelSounds.h), not owned: the audio
// manager keeps them. Emptied by every level set-up and teardown.
extern std::vector<Audio::tbISoundInstance*> g_LevelSounds;
// Where the stereo keys keep a changed eye separation and convergence: the
// application hands the game this link to its options record; empty, the
// values stay with the root.
extern std::function<void(float eyeSeparation, float convergence)> g_StoreStereoOptions;
// The track limit in feet of g_Report.TrackLength, and the support limit in supports.
extern std::int32_t g_MaxTrackPieces;
extern std::int32_t g_MaxSupportPieces;
// The counted objectives that complete the level (in FreeRide its number).
extern std::int32_t g_LevelGoalCount;
// The application's stat table, which stunts count in; null, they count in none.
extern std::vector<Framework::tbSteamStat>* g_SteamStats;
// The start flags of the nine rides, in this order: dino ride, carousel,
// ferris-wheel ride, condor, ferris set piece, windmill, space shuttle,
// biplane, sea monster. The level set-up clears them; every run reset sets
// them.
extern std::array<std::uint8_t, 9> g_RideStarted;
// The support blockers' instances: no support leg may pass through their boxes.
extern std::vector<tbINode*> g_SupportBlockerList;
// The campaign's radar, which the objectives add their blips to; null in the
// other modes and until the level set-up builds it (every caller tests it).
extern GUI::tbIRadar* g_Radar;

// Indices of g_RideStarted: an animation advances only while its flag is set.
inline constexpr std::size_t kRideStartDino = 0;
inline constexpr std::size_t kRideStartCarousel = 1;
inline constexpr std::size_t kRideStartFerrisWheelRide = 2;
inline constexpr std::size_t kRideStartCondor = 3;
inline constexpr std::size_t kRideStartFerris = 4;
inline constexpr std::size_t kRideStartWindmill = 5;
inline constexpr std::size_t kRideStartShuttle = 6;
inline constexpr std::size_t kRideStartBiplane = 7;
inline constexpr std::size_t kRideStartSeamonster = 8;
// The running number in the names of spawned physics objects' bodies, so
// that every placement's bodies are its own; never reset.
extern std::int32_t g_PhysicsBoxCounter;

// A riding mode (Campaign, Racing, FreeRide), as against the editor.
inline bool IsRidingMode(std::int32_t mode) {
    return mode == kModeCampaign || mode == kModeRacing || mode == kModeFreeRide;
}

}  // namespace Tamber
