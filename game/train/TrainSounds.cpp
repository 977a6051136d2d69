/*
 * Starts and stops a train's sounds through the first element of each sound instance's first
 * group. Playing and stopping both look the element up with TrainSoundElement, and a null from it
 * makes them do nothing, so callers need no check for a train without sound.
 */
#include "game/train/TrainSounds.h"

#include "engine/audio/SoundElement/ISoundElement.h"
#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Element/Instance.h"

namespace Tamber {

Audio::tbISoundElement* TrainSoundElement(const tbTrain& train, tbTrainSound sound) {
    if (sound >= train.sounds.size()) {
        return nullptr;
    }
    tbGroup* group = train.sounds[sound]->GetGroup(0);
    return group != nullptr && group->GetElementCount() > 0
               ? dynamic_cast<Audio::tbISoundElement*>(group->GetElement(0))
               : nullptr;
}

void PlayTrainSound(const tbTrain& train, tbTrainSound sound) {
    if (Audio::tbISoundElement* element = TrainSoundElement(train, sound)) {
        element->SetPlayRequest(1);
    }
}

void StopTrainSounds(const tbTrain& train) {
    for (std::size_t sound = 0; sound < train.sounds.size(); ++sound) {
        if (Audio::tbISoundElement* element = TrainSoundElement(train, static_cast<tbTrainSound>(sound))) {
            // PlayTrainSound only sets the request, so it is cleared along with the playback.
            element->SetPlayRequest(0);
            element->Stop();
        }
    }
}

}  // namespace Tamber
