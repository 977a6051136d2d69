#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/SoundData/ISoundData.h"
#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "platform/math/Types.h"

namespace Tamber {
class tbIParameters;
}

namespace Tamber::Audio {

// The format of the samples as read, in the order of the file's fields.
struct tbWaveFormat {
    std::uint16_t formatTag = 0;
    std::uint16_t channels = 0;
    std::uint32_t samplesPerSecond = 0;
    std::uint32_t averageBytesPerSecond = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint16_t extraSize = 0;
};

// Sound data, made by the "tbSoundData" creator from a tbDescSoundData; the
// wave file is read as it is made. Shared by name: a sound's group for wave
// file F uses the sound data "F SD".
class tbSoundData : public tbISoundData, public tbProcess, public tbEventManager {
public:
    // A null Desc (or one of another kind) is fatal: "SoundData constructor error".
    explicit tbSoundData(const tbIParameters* desc);
    // Fires Events::kShutdown on its own event manager and gives the device
    // buffer back.
    ~tbSoundData() override;

    const std::wstring& GetName() const override { return tbProcess::GetName(); }
    const platform::math::Box& GetBoundingBox() const override { return m_Box; }
    int Load() override;
    int GetFlag() const override { return m_Flag; }

    const std::wstring& GetWaveFile() const { return m_WaveFile; }
    const tbWaveFormat& GetFormat() const { return m_Format; }
    const std::vector<std::uint8_t>& GetSamples() const { return m_Samples; }

    // How many sound groups use it: the last one to go deletes it.
    int AddGroupUser() { return ++m_GroupUsers; }
    int RemoveGroupUser() { return --m_GroupUsers; }

    // The device's copy of the samples, made at the first LoadSlot (0: none).
    std::uint32_t GetDeviceBuffer() const { return m_DeviceBuffer; }
    void SetDeviceBuffer(std::uint32_t buffer) { m_DeviceBuffer = buffer; }

private:
    std::wstring m_WaveFile;
    int m_Flag;
    platform::math::Box m_Box{{-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f}};
    std::vector<std::uint8_t> m_Samples;
    tbWaveFormat m_Format;
    int m_GroupUsers = 0;
    std::uint32_t m_DeviceBuffer = 0;
};

}  // namespace Tamber::Audio
