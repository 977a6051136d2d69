// The level set-up's steps whose own parts come later, in the small form the
// level needs until then: no HUD, radar or report of their own, the default
// profile, and of the layout tables only their headers.

#include <cstddef>
#include <memory>
#include <vector>

#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/level/LevelSetUp.h"
#include "game/level/layout/Stage.h"

namespace Tamber {
namespace {

// Slot 0 and the thirty levels.
constexpr int kStageSlots = 31;
constexpr int kLevelCount = 30;
constexpr int kRacingLevelCount = 11;
// FreeRide is not timed by its table.
constexpr float kFreeRideLaunchSpeed = 80.0f;
constexpr float kFreeRideTimeLimit = 120.0f;

// The layout table of slot n: slot 0's is 237, level 1's 236, level n's 236 + n.
int LayoutTableOfSlot(int slot) {
    if (slot == 0) {
        return 237;
    }
    return slot == 1 ? 236 : 236 + slot;
}

}  // namespace

int tbGame::BuildHud() {
    NotifyLevelSetUp(L"BuildHud");
    return 1;
}

int tbGame::LoadStage() {
    NotifyLevelSetUp(L"LoadStage");
    m_StageHeaders.assign(kStageSlots, {});
    for (int slot = 0; slot < kStageSlots; ++slot) {
        std::vector<std::unique_ptr<tbStage>> rows;
        bool startFlag = false;
        tbStageHeader& header = m_StageHeaders[static_cast<std::size_t>(slot)];
        ReadStageLayout(L"", rows, startFlag, header.launchSpeed, header.timeLimit, header.starScores[0],
                        header.starScores[1], header.starScores[2], LayoutTableOfSlot(slot));
    }
    m_LevelCount = g_GameMode == kModeRacing ? kRacingLevelCount : kLevelCount;
    CopyStageHeader(g_LevelIndex);
    return 1;
}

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

int tbGame::BuildRadar() {
    NotifyLevelSetUp(L"BuildRadar");
    return 1;
}

int tbGame::BuildReport() {
    NotifyLevelSetUp(L"BuildReport");
    return 1;
}

int tbGame::EmptyModeStep() {
    return 1;
}

int tbGame::LoadProfile() {
    NotifyLevelSetUp(L"LoadProfile");
    m_Options = tbOptions{};
    return 1;
}

int tbGame::OptionsToPage() {
    return 1;
}

int tbGame::RegisterLevelTiles() {
    return 1;
}

// No objective groups yet: none to unlock.
int tbGame::UnlockObjectiveGroups() {
    return -1;
}

int tbGame::ResetObjectives(int /*argument*/) {
    return 1;
}

}  // namespace Tamber
