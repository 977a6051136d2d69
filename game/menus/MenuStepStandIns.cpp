// The menus' steps whose owners, the achievements pages and the level
// progression, are not built yet: each does nothing until its owner
// replaces it.
#include "game/core/Game.h"

namespace Tamber {

int tbGame::UpdateLeaderboardRows() {
    return 1;
}

int tbGame::UpdateHighlightedLevel() {
    return 1;
}

int tbGame::UpdateMedals() {
    return 1;
}

int tbGame::UpdateResultsMedal() {
    return 1;
}

}  // namespace Tamber
