#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioManager/IAudioManager.h"
#include "engine/core/Parameters/IParameters.h"

namespace Tamber::Audio {

// What a sound is made from: one group per wave file, in order, and the
// scene's sound record it was placed from (not owned; null from menus and
// game).
struct tbDescSound : tbDesc<tbDescSound> {
    tbDescSound(std::wstring soundName, std::wstring waveFile, int flag)
        : tbDesc(std::move(soundName)), files{{std::move(waveFile), flag}} {}
    tbDescSound(std::wstring soundName, std::vector<tbSoundFile> soundFiles)
        : tbDesc(std::move(soundName)), files(std::move(soundFiles)) {}

    std::vector<tbSoundFile> files;
    const void* sceneRecord = nullptr;
};

// What sound data is made from.
struct tbDescSoundData : tbDesc<tbDescSoundData> {
    tbDescSoundData(std::wstring dataName, std::wstring file, int dataFlag)
        : tbDesc(std::move(dataName)), waveFile(std::move(file)), flag(dataFlag) {}

    std::wstring waveFile;
    int flag = 0;
};

}  // namespace Tamber::Audio
