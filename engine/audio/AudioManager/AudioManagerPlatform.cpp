#include "engine/audio/AudioManager/AudioManagerPlatform.h"

#include <fmt/format.h>

#include <string>
#include <utility>

#include "engine/audio/SoundData/AudioFiles.h"
#include "engine/audio/SoundData/SoundData.h"
#include "platform/audio/Device.h"
#include "platform/os/Log.h"
#include "platform/os/Text.h"

namespace Tamber::Audio {
namespace {

std::size_t Slot(int slot) {
    return static_cast<std::size_t>(slot);
}

}  // namespace

tbAudioManagerPlatform::tbAudioManagerPlatform() : m_Device(platform::audio::MakeNullDevice()) {}

tbAudioManagerPlatform::~tbAudioManagerPlatform() {
    DeleteSounds({}, 0);
    DeleteAllSoundData();
}

int tbAudioManagerPlatform::Initialize() {
    tbAudioManager::Initialize();
    m_SlotInUse.fill(0);
    m_Device = platform::audio::OpenDevice();
    return m_Device->IsOpen() ? 1 : kAudioFailed;
}

int tbAudioManagerPlatform::Update() {
    return tbAudioManager::Update();
}

void tbAudioManagerPlatform::EndDevice() {
    m_Device = platform::audio::MakeNullDevice();
}

int tbAudioManagerPlatform::FreeSlot(int slot) {
    m_SlotInUse[Slot(slot)] = 0;
    m_Device->Stop(slot);
    return 1;
}

int tbAudioManagerPlatform::IsSlotPlaying(int slot) {
    return m_Device->IsPlaying(slot) ? 1 : 0;
}

int tbAudioManagerPlatform::SetSlotInUse(int slot, int flag) {
    m_SlotInUse[Slot(slot)] = static_cast<std::uint8_t>(flag & 0xFF);
    return 1;
}

int tbAudioManagerPlatform::IsSlotInUse(int slot) {
    return m_SlotInUse[Slot(slot)];
}

int tbAudioManagerPlatform::StopSlot(int slot) {
    m_Device->Stop(slot);
    return 1;
}

int tbAudioManagerPlatform::SetSlotPosition(int slot, float x, float y, float z) {
    m_Device->SetPosition(slot, {x, y, z});
    return 1;
}

int tbAudioManagerPlatform::LoadSlot(int slot, tbISoundData* data) {
    auto* soundData = dynamic_cast<tbSoundData*>(data);
    if (soundData == nullptr) {
        return kAudioFailed;
    }
    if (soundData->GetDeviceBuffer() == 0) {
        const tbWaveFormat& format = soundData->GetFormat();
        soundData->SetDeviceBuffer(m_Device->CreateBuffer(soundData->GetSamples(), format.channels,
                                                          static_cast<int>(format.samplesPerSecond)));
    }
    return m_Device->Attach(slot, soundData->GetDeviceBuffer()) ? 1 : kAudioFailed;
}

int tbAudioManagerPlatform::RewindSlot(int slot) {
    m_Device->Rewind(slot);
    return 1;
}

int tbAudioManagerPlatform::SetSlotMinDistance(int slot, float distance) {
    m_Device->SetMinDistance(slot, distance);
    return 1;
}

int tbAudioManagerPlatform::SetSlotMaxDistance(int slot, float distance) {
    m_Device->SetMaxDistance(slot, distance);
    return 1;
}

int tbAudioManagerPlatform::PlaySlot(int slot, int looping) {
    m_Device->Play(slot, looping == 1);
    return 1;
}

int tbAudioManagerPlatform::SetListenerOrientation(float frontX, float frontY, float frontZ, float topX,
                                                   float topY, float topZ) {
    m_Device->SetListenerOrientation({frontX, frontY, frontZ}, {topX, topY, topZ});
    return 1;
}

int tbAudioManagerPlatform::SetListenerPosition(float x, float y, float z) {
    m_Device->SetListenerPosition({x, y, z});
    return 1;
}

int tbAudioManagerPlatform::CommitListener() {
    m_Device->Commit();
    return 1;
}

int tbAudioManagerPlatform::SetSlotVolume(int slot, float volume) {
    m_Device->SetVolume(slot, static_cast<int>(GetMasterVolume() * volume * 4000.0f) - 4000);
    return 1;
}

int tbAudioManagerPlatform::SetSlotFrequency(int slot, float factor) {
    m_Device->SetFrequency(slot, static_cast<int>(factor * 33000.0f + 44000.0f));
    return 1;
}

void tbAudioManagerPlatform::ReleaseDeviceBuffer(std::uint32_t buffer) {
    m_Device->DeleteBuffer(buffer);
}

}  // namespace Tamber::Audio
