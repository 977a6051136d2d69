#pragma once

#include "game/train/TrainRecords.h"

namespace Tamber {

namespace Audio {
class tbISoundElement;
}

// The sound element of one of the train's sounds; null when the train was
// built without sound.
Audio::tbISoundElement* TrainSoundElement(const tbTrain& train, tbTrainSound sound);
void PlayTrainSound(const tbTrain& train, tbTrainSound sound);
// Stops every sound of the train and withdraws their play requests.
void StopTrainSounds(const tbTrain& train);

}  // namespace Tamber
