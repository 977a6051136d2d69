#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/core/Game.h"
#include "game/objectives/ObjectiveModel.h"
#include "game/track/Supports/SupportPiece.h"

namespace Tamber {

// A pre-placed track section the player links to the built track. The
// objective reset builds its pieces at every placement; the link completes it.
struct tbGame::tbTrack : tbGame::tbObjectiveInstance {
    // A section of no pieces, not yet placed.
    tbTrack() : tbObjectiveInstance(nullptr, {}, nullptr) {}
    tbTrack(std::unique_ptr<tbObjectiveHUD> popup, std::wstring trackName, int preset, int style,
            int supportConfig);
    // Counts and scores the section once; the link calls it. Returns 1.
    virtual int Complete();
    // Hides the popup, renews the radar blip and the recolour; the pieces
    // and `hit` stay (the objective reset rebuilds the pieces). Returns 1.
    int Reset(tbIQuadTree* quadTree, const tbPlacement* placement) override;
    int SetHidden(bool /*hidden*/) override { return 1; }

    std::wstring trackName;
    int preset = 0;
    int style = 0;
    tbPlacement placement{{}, {}, {1.0f, 1.0f, 1.0f}};
    // The section's pieces in riding order, owned by the objective.
    std::vector<tbTrackPiece*> pieces;
    // The supports under the section, owned here rather than in the game's
    // list, so that removing and re-seating the player's supports by spline
    // index never meets them.
    std::vector<std::unique_ptr<tbSupportPiece>> supports;
    int supportConfig = -1;
    // Set when the section stands behind a station entrance: its rails take
    // the rail colour once linked.
    std::uint8_t recolour = 0;
};

}  // namespace Tamber
