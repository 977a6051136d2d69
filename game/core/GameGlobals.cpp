/*
 * Defines the game-wide state with the values it holds before the first level set-up runs.
 */
#include "game/core/GameGlobals.h"

namespace Tamber {

tbGame::tbReport g_Report;
std::int32_t g_GameMode = kModeCampaign;
std::int32_t g_LevelIndex = 1;
std::int32_t g_UnlockedLevels = 1;
std::int32_t g_SuppressScoring = 0;
std::vector<Audio::tbISoundInstance*> g_LevelSounds;
// Starts empty, and calling an empty std::function throws std::bad_function_call, so test it
// before each call.
std::function<void(float eyeSeparation, float convergence)> g_StoreStereoOptions;
std::int32_t g_MaxTrackPieces = 0;
std::int32_t g_MaxSupportPieces = 0;
std::int32_t g_LevelGoalCount = 0;
std::vector<Framework::tbSteamStat>* g_SteamStats = nullptr;
std::vector<tbINode*> g_SupportBlockerList;
std::array<std::uint8_t, 9> g_RideStarted{};
GUI::tbIRadar* g_Radar = nullptr;
std::int32_t g_PhysicsBoxCounter = 0;

}  // namespace Tamber
