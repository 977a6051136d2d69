#pragma once

#include "game/level/LevelTable.h"

namespace Tamber {

class tbGame;

// The track's part of the level set-up, in its order: the materials, the
// node markers, the support descriptions, the loft descriptions and loft
// entities of the six styles, then the 88 presets.
void CreateTrackModel(tbGame& game);

// The opening pieces at `places`: in the riding modes the four pairs (only
// the West pair stays on the track) and the hidden link buffer; in the
// editor the West piece alone, at the default West place.
void LayOpeningPieces(tbGame& game, tbOpeningPlaces places);

}  // namespace Tamber
