#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioManager/AudioManager.h"
#include "engine/audio/Music/MusicBank.h"

namespace platform::audio {
class Device;
}

namespace Tamber::Audio {

class tbMusicStream;

class tbIAudioManagerPlatform {
public:
    virtual ~tbIAudioManagerPlatform() = default;
};

// The audio manager over the sound device of platform/audio: the 32 buffer
// slots, the listener and the music bank streamed on the device's music
// source from the per-frame tick.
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

    int LoadMusic(std::wstring_view bank) override;
    int StopMusic() override;
    int RequestNextSong() override;
    int PlayMusicCue(std::wstring_view cue) override;
    int SetMusicVolume(float volume) override;
    // Raises the resume request; the tick acts on it.
    int RequestMusicResume();
    // Reads the bank `bank` + ".cues" and every cue's tune; returns 1, or
    // kAudioFailed (logged once, naming the file and line) leaving no music.
    int LoadMusicBanks(std::wstring_view bank);
    // The per-frame music work, run by Update while a bank is loaded.
    void TickMusic();

    // The current cue's index, or -1.
    int GetCurrentCue() const { return m_CurrentCue; }
    float GetMusicVolume() const { return m_MusicVolume; }
    // True while a tune is being fed to the device.
    bool IsMusicStreaming() const;

protected:
    void EndDevice() override;

private:
    // The stream is made over the device and goes before it.
    void UseDevice(std::unique_ptr<platform::audio::Device> device);
    void ClearMusic();
    void StartCue(int index);
    float CueGain(int index) const;

    std::array<std::uint8_t, kSlotCount> m_SlotInUse{};
    std::unique_ptr<platform::audio::Device> m_Device;
    float m_MusicVolume = 1.0f;

    tbMusicBank m_Bank;
    std::vector<std::shared_ptr<const tbMusicTrack>> m_Tracks;
    std::unique_ptr<tbMusicStream> m_Stream;
    int m_CurrentCue = -1;
    bool m_BankReady = false;
    bool m_Prepared = false;
    bool m_NextSongRequested = false;
    bool m_ResumeRequested = false;
};

}  // namespace Tamber::Audio
