/*
 * Loads one wave file while the object is being built and keeps its samples and format for
 * playing. Load takes the bytes from ReadAudioFile, has ReadWave parse them and refuses anything
 * that is not 16-bit PCM, has more than one channel or runs at an unsupported rate, so an object
 * that finished construction has passed all those checks. The device buffer is set from outside
 * through SetDeviceBuffer, yet it is given back here.
 */
#include "engine/audio/SoundData/SoundData.h"

#include <fmt/format.h>
#include <fmt/xchar.h>

#include <optional>
#include <string_view>

#include "engine/audio/AudioManager/AudioManager.h"
#include "engine/audio/SoundData/AudioFiles.h"
#include "engine/audio/SoundData/SoundDescs.h"
#include "engine/core/Helpers/FatalError.h"
#include "engine/core/Node/RequireDesc.h"
#include "platform/audio/WaveFile.h"
#include "platform/os/Log.h"
#include "platform/os/Text.h"

namespace Tamber::Audio {
namespace {

constexpr wchar_t kConstructorError[] = L"SoundData constructor error";
constexpr std::uint32_t kLowestRate = 11025;
constexpr std::uint32_t kHighestRate = 48000;

// One refusal of a wave file: a log line naming where, then the fatal text.
[[noreturn]] void Refuse(std::wstring_view text, const std::wstring& file, std::string_view what,
                         std::size_t offset) {
    platform::os::DebugOutput(fmt::format("{}: {} at offset {}", platform::os::ToUtf8(file), what, offset));
    ShowFatalError(fmt::format(L"{}{}\n", text, file));
}

}  // namespace

// The file name is stored in the initializer list because Load, called from the body, reads it.
tbSoundData::tbSoundData(const tbIParameters* desc)
    : tbProcess(&RequireDesc<tbDescSoundData>(desc, kConstructorError)),
      m_WaveFile(RequireDesc<tbDescSoundData>(desc, kConstructorError).waveFile),
      m_Flag(RequireDesc<tbDescSoundData>(desc, kConstructorError).flag) {
    Load();
}

tbSoundData::~tbSoundData() {
    Fire(Events::kShutdown);
    // 0 means no device copy was made; with the manager already gone there is nobody to give the
    // buffer back to.
    if (m_DeviceBuffer != 0) {
        if (tbAudioManager* manager = tbAudioManager::PeekInstance()) {
            manager->ReleaseDeviceBuffer(m_DeviceBuffer);
        }
    }
}

int tbSoundData::Load() {
    const std::optional<std::vector<std::uint8_t>> file = ReadAudioFile(m_WaveFile);
    if (!file) {
        Refuse(L"Sound did not load: ", m_WaveFile, "the file does not open", 0);
    }
    platform::audio::WaveFile wave = platform::audio::ReadWave(*file);
    const platform::audio::WaveFormat& read = wave.format;
    if (read.formatTag != 1) {
        Refuse(L"Invalid wave file format: ", m_WaveFile, "not PCM", platform::audio::kWaveFormatTagOffset);
    }
    if (read.channels > 1) {
        Refuse(L"Wave file must be mono for 3D control: ", m_WaveFile, "more than one channel",
               platform::audio::kWaveChannelsOffset);
    }
    // Both bounds are accepted: 11025 and 48000 pass, 11024 and 48001 do not.
    if (read.samplesPerSecond < kLowestRate || read.samplesPerSecond > kHighestRate) {
        Refuse(L"Unsupported rate: ", m_WaveFile, "a rate outside 11025 to 48000 Hz",
               platform::audio::kWaveRateOffset);
    }
    if (read.bitsPerSample != 16) {
        Refuse(L"Unsupported bits: ", m_WaveFile, "not 16 bits a sample", platform::audio::kWaveBitsOffset);
    }
    if (!wave.hasData) {
        Refuse(L"End of file reached: ", m_WaveFile, "no data chunk before the end", wave.endOffset);
    }
    // Stored only after the last check has passed; the samples are moved out of wave, not copied.
    m_Samples = std::move(wave.samples);
    m_Format.formatTag = 1;
    m_Format.channels = read.channels;
    m_Format.samplesPerSecond = read.samplesPerSecond;
    // Bytes a second for one channel: at 44100 Hz, 16 / 8 * 44100 gives 88200.
    m_Format.averageBytesPerSecond = read.bitsPerSample / 8u * read.samplesPerSecond;
    m_Format.blockAlign = 2;
    m_Format.bitsPerSample = read.bitsPerSample;
    m_Format.extraSize = 0;
    return 1;
}

}  // namespace Tamber::Audio
