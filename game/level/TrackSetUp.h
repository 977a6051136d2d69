#pragma once

namespace Tamber {

class tbGame;

// The track's part of the level set-up, in its order: the materials, the
// node markers, the support descriptions, the loft descriptions and loft
// entities of the six styles, then the 88 presets.
void CreateTrackModel(tbGame& game);

// The opening pieces at the level's default places: in the riding modes the
// four pairs (only the West pair stays on the track) and the hidden link
// buffer; in the editor the West piece alone.
void LayOpeningPieces(tbGame& game);

}  // namespace Tamber
