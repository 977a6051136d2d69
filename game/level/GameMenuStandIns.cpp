// The handlers the game menu hooks whose owners, the game interface's
// options, achievements and progression, are not built yet: each does
// nothing until its owner replaces it.
#include "game/core/Game.h"

namespace Tamber {

int tbGame::ShowAchievementsFromPause(std::uintptr_t /*argument*/) {
    return 1;
}

int tbGame::ShowAchievementsFromResults(std::uintptr_t /*argument*/) {
    return 1;
}

int tbGame::NextLevel(std::uintptr_t /*argument*/) {
    return 1;
}

int tbGame::OnReplayNo(std::uintptr_t /*argument*/) {
    return 1;
}

// The replay's buttons start today's replay: an unscored run.
int tbGame::ShowReplayInstructions(std::uintptr_t /*argument*/) {
    return ShowReplayInstructions();
}

}  // namespace Tamber
