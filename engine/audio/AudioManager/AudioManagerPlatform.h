#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioManager/AudioManager.h"

namespace platform::audio {
class Device;
}

namespace Tamber::Audio {

class tbIAudioManagerPlatform {
public:
    virtual ~tbIAudioManagerPlatform() = default;
};

// The audio manager over the sound device of platform/audio: the 32 buffer
// slots and the listener. No music yet: the music operations do nothing.
class tbAudioManagerPlatform : public tbAudioManager, public tbIAudioManagerPlatform {
public:
    tbAudioManagerPlatform();
    ~tbAudioManagerPlatform() override;

    int Initialize() override;
    int Update() override;

    int FreeSlot(int slot) override;
    int IsSlotPlaying(int slot) override;
    int SetSlotInUse(int slot, int flag) override;
    int IsSlotInUse(int slot) override;
    int StopSlot(int slot) override;
    int SetSlotPosition(int slot, float x, float y, float z) override;
    int LoadSlot(int slot, tbISoundData* data) override;
    int RewindSlot(int slot) override;
    int SetSlotMinDistance(int slot, float distance) override;
    int SetSlotMaxDistance(int slot, float distance) override;
    int PlaySlot(int slot, int looping) override;
    int SetListenerOrientation(float frontX, float frontY, float frontZ, float topX, float topY,
                               float topZ) override;
    int SetListenerPosition(float x, float y, float z) override;
    int CommitListener() override;
    int SetSlotVolume(int slot, float volume) override;
    int SetSlotFrequency(int slot, float factor) override;
    void ReleaseDeviceBuffer(std::uint32_t buffer) override;

    int LoadMusic(std::wstring_view) override { return 1; }
    int StopMusic() override { return 1; }
    int RequestNextSong() override { return 1; }
    int PlayMusicCue(std::wstring_view) override { return 1; }
    int SetMusicVolume(float) override { return 1; }

protected:
    void EndDevice() override;

private:
    std::array<std::uint8_t, kSlotCount> m_SlotInUse{};
    std::unique_ptr<platform::audio::Device> m_Device;
};

}  // namespace Tamber::Audio
