#pragma once

#include <string>

#include "game/train/TrainRecords.h"

namespace Tamber {

// The steel train: eight bogies (the front one first), each with two upper
// wheels and a lower one, and between them seven car bodies with two
// harnesses each, 53 parts in riding order, and its six sounds. Full detail
// reads the ".x" models under "Level1", low detail the ".stm" ones under
// "Level1_LP"; the numbers are the same.
tbTrainDesc SteelTrainDesc(bool fullDetail);

// The car bodies' texture in that detail: its parts get the reflecting steel.
std::wstring SteelTrainFrameTexture(bool fullDetail);

}  // namespace Tamber
