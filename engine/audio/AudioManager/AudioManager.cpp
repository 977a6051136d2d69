#include "engine/audio/AudioManager/AudioManager.h"

namespace Tamber::Audio {

int tbAudioManager::Shutdown() {
    delete this;
    return 1;
}

}  // namespace Tamber::Audio
