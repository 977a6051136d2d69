#pragma once

#include <string_view>

#include "engine/audio/AudioManager/IAudioManager.h"
#include "engine/core/StandInManager/StandInManager.h"

namespace Tamber::Audio {

// "AudioManager" until its subsystem is built: a manager that holds nothing and
// does nothing, so that the application's lifecycle runs through it.
class tbAudioManager : public tbStandInManager<tbIAudioManager, tbAudioManager> {
public:
    tbAudioManager() : tbStandInManager(L"AudioManager") {}
    int LoadMusic(std::wstring_view) override { return 1; }
    int StopMusic() override { return 1; }
    int PlayMusicCue(std::wstring_view) override { return 1; }
};

}  // namespace Tamber::Audio
