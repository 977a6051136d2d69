// The level set-up's step whose own part comes later, in the small form the
// level needs until then: the stage header copied into the run.

#include <cstddef>
#include <memory>
#include <vector>

#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/level/LevelSetUp.h"
#include "game/level/layout/Stage.h"

namespace Tamber {
namespace {

// FreeRide is not timed by its table.
constexpr float kFreeRideLaunchSpeed = 80.0f;
constexpr float kFreeRideTimeLimit = 120.0f;

}  // namespace

int tbGame::CopyStageHeader(int slot) {
    if (g_GameMode == kModeFreeRide) {
        m_ParSpeed = kFreeRideLaunchSpeed;
        m_TimeLimit = kFreeRideTimeLimit;
        m_StarScores = {};
        return 1;
    }
    if (slot < 0 || static_cast<std::size_t>(slot) >= m_StageHeaders.size()) {
        return 1;
    }
    const tbStageHeader& header = m_StageHeaders[static_cast<std::size_t>(slot)];
    m_ParSpeed = static_cast<float>(header.launchSpeed);
    m_TimeLimit = static_cast<float>(header.timeLimit);
    m_StarScores = header.starScores;
    return 1;
}

}  // namespace Tamber
