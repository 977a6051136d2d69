#pragma once

namespace Tamber {

class tbGame;

// The track's part of the level set-up: the 88 presets, the materials, loft
// descriptions and loft entities of the six styles, the node markers and the
// support descriptions.
void CreateTrackModel(tbGame& game);

// The opening pieces at the level's default places: in the riding modes the
// four pairs (only the West pair stays on the track) and the hidden link
// buffer; in the editor the West piece alone.
void LayOpeningPieces(tbGame& game);

}  // namespace Tamber
