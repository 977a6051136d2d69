// The handlers the game menu hooks whose owner, the level progression, is
// not built yet: each does nothing until its owner replaces it.
#include "game/core/Game.h"

namespace Tamber {

int tbGame::NextLevel(std::uintptr_t /*argument*/) {
    return 1;
}

int tbGame::OnReplayNo(std::uintptr_t /*argument*/) {
    return 1;
}

int tbGame::GoToLevel(std::uintptr_t /*argument*/) {
    return 1;
}

}  // namespace Tamber
