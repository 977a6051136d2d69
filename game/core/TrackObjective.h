#pragma once

#include <cstdint>
#include <vector>

#include "game/core/Game.h"

namespace Tamber {

// A pre-placed track section the player links to the built track. Only what
// the link reads is here; the objectives complete the record.
struct tbGame::tbTrack {
    virtual ~tbTrack() = default;
    // Counts and scores the section once; the link calls it. Returns 1.
    virtual int Complete() = 0;

    // The section's pieces in riding order, owned by the objective.
    std::vector<tbTrackPiece*> pieces;
    std::vector<tbSupportPiece*> supports;
    // Set when the section stands behind a station entrance: its rails take
    // the rail colour once linked.
    std::uint8_t recolour = 0;
};

}  // namespace Tamber
