#pragma once

#include <string>
#include <string_view>

#include "engine/audio/AudioManager/IAudioManager.h"
#include "engine/core/Process/Process.h"
#include "engine/core/Singleton/Singleton.h"

namespace Tamber::Audio {

// "AudioManager" until its subsystem is built: a manager that holds nothing and
// does nothing, so that the application's lifecycle runs through it.
class tbAudioManager : public tbIAudioManager, public tbProcess, public tbSingleton2<tbAudioManager> {
public:
    tbAudioManager() = default;
    ~tbAudioManager() override = default;

    const std::wstring& GetName() const override { return m_Name; }
    int Initialize() override { return 1; }
    int Update() override { return 1; }
    int Render() override { return 1; }
    int Reset() override { return 1; }
    int Shutdown() override;
    int LoadMusic(std::wstring_view) override { return 1; }
    int StopMusic() override { return 1; }
    int PlayMusicCue(std::wstring_view) override { return 1; }

private:
    std::wstring m_Name = L"AudioManager";
};

}  // namespace Tamber::Audio
