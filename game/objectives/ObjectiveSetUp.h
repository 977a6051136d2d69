#pragma once

#include <string_view>

#include "game/level/layout/Stage.h"

namespace Tamber {

// What the objective set-up builds from one layout row.
enum class tbRowBuilder {
    kTrack,
    kGeneric,
    kToken,
    kArrow,
    // "Boulder" and "Breakout": no objective, no placement.
    kNothing,
    // A set piece or ride by name; built by the set-piece builders.
    kSetPiece,
    kPhysics,
};

struct tbRowChoice {
    tbRowBuilder builder;
    // Token kind (0 to 6) or arrow kind (6, 11, 12); -1 otherwise.
    int kind = -1;
};

// The builder of `row`, by its kind, then for placement rows by its whole
// name (case counts).
tbRowChoice ChooseRowBuilder(const tbStage& row);

// The layout table of level slot `slot`: 237 for slot 0 (the empty table),
// 236 for slot 1, 236 + n for slot n.
int LayoutTableOfSlot(int slot);

// The number of level slots the set-up reads.
inline constexpr int kLevelSlots = 31;

}  // namespace Tamber
