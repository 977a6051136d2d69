/*
 * Reads WAVE files from memory and writes 16-bit PCM ones. ReadWave takes the format fields from
 * fixed offsets, then walks the chunks until it meets the sample data. Short or damaged input
 * raises no error: fields past the end read as 0, and a missing data chunk leaves hasData unset.
 * EncodeWave builds a plain 44-byte header followed by the samples.
 */
#include "platform/audio/WaveFile.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/os/LittleEndian.h"

namespace platform::audio {
namespace {

// Offsets from the start of the file, for a format chunk that directly follows the 12-byte RIFF
// header.
constexpr std::size_t kFormatChunkIdOffset = 12;
constexpr std::size_t kFormatChunkSizeOffset = 16;
constexpr std::size_t kFormatBodyOffset = 20;
constexpr std::uint32_t kPcmFormatSize = 16;

// Reads the field at `offset`, zero-filling what lies past the end.
template <std::size_t Size>
std::array<std::uint8_t, Size> Field(std::span<const std::uint8_t> file, std::size_t offset) {
    std::array<std::uint8_t, Size> field{};
    if (offset < file.size()) {
        std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(offset), std::min(Size, file.size() - offset),
                    field.begin());
    }
    return field;
}

std::uint16_t U16(std::span<const std::uint8_t> file, std::size_t offset) {
    return os::GetU16(Field<2>(file, offset).data());
}

std::uint32_t U32(std::span<const std::uint8_t> file, std::size_t offset) {
    return os::GetU32(Field<4>(file, offset).data());
}

bool IdAt(std::span<const std::uint8_t> file, std::size_t offset, const char (&id)[5]) {
    // The offset is compared first, so that the unsigned subtraction cannot wrap.
    return offset <= file.size() && file.size() - offset >= 4 &&
           std::memcmp(file.data() + offset, id, 4) == 0;
}

// Where the chunks after the format chunk begin.
std::size_t FirstChunkOffset(std::span<const std::uint8_t> file) {
    if (!IdAt(file, kFormatChunkIdOffset, "fmt ")) {
        return kFormatBodyOffset + kPcmFormatSize;
    }
    // Sizes below 16 count as 16, and an odd size is followed by a pad byte: 16 leads to offset
    // 36, 17 and 18 both to 38.
    const std::uint32_t size = std::max(U32(file, kFormatChunkSizeOffset), kPcmFormatSize);
    return kFormatBodyOffset + std::size_t{size} + (size & 1u);
}

}  // namespace

WaveFile ReadWave(std::span<const std::uint8_t> file) {
    WaveFile wave;
    wave.format.formatTag = U16(file, kWaveFormatTagOffset);
    wave.format.channels = U16(file, kWaveChannelsOffset);
    wave.format.samplesPerSecond = U32(file, kWaveRateOffset);
    wave.format.bitsPerSample = U16(file, kWaveBitsOffset);

    std::size_t at = FirstChunkOffset(file);
    while (at <= file.size() && file.size() - at >= 4 && !IdAt(file, at, "data")) {
        const std::uint32_t size = U32(file, at + 4);
        // A chunk is an 8-byte header, its body and a pad byte if the size is odd: 26 bytes of
        // body at offset 36 put the next chunk at 70. One that overruns the file ends the search
        // at the file's end.
        const std::size_t skip = 8 + std::size_t{size} + (size & 1u);
        if (skip > file.size() - at) {
            at = file.size();
            break;
        }
        at += skip;
    }
    if (!IdAt(file, at, "data")) {
        wave.endOffset = std::min(at, file.size());
        return wave;
    }
    wave.hasData = true;
    const std::size_t body = std::min(at + 8, file.size());
    // A size larger than the file is cut to the bytes present, then to whole frames: 4103 bytes of
    // 16-bit stereo become 4100. A frame size of 0 skips the rounding, which would divide by it.
    std::size_t size = std::min<std::size_t>(U32(file, at + 4), file.size() - body);
    const std::size_t frame = std::size_t{wave.format.channels} * (wave.format.bitsPerSample / 8u);
    if (frame > 0) {
        size -= size % frame;
    }
    wave.samples.assign(file.begin() + static_cast<std::ptrdiff_t>(body),
                        file.begin() + static_cast<std::ptrdiff_t>(body + size));
    return wave;
}

std::vector<std::uint8_t> EncodeWave(int channels, int sampleRate, std::span<const std::int16_t> samples) {
    const auto dataSize = static_cast<std::uint32_t>(2 * samples.size());
    std::vector<std::uint8_t> file(44 + std::size_t{dataSize});
    std::uint8_t* out = file.data();
    std::memcpy(out, "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: two samples make 4 data bytes, a 48-byte
    // file and a size of 40.
    os::PutU32(out + 4, 36 + dataSize);
    std::memcpy(out + 8, "WAVEfmt ", 8);
    os::PutU32(out + 16, kPcmFormatSize);
    os::PutU16(out + 20, 1);
    os::PutU16(out + 22, static_cast<std::uint16_t>(channels));
    os::PutU32(out + 24, static_cast<std::uint32_t>(sampleRate));
    os::PutU32(out + 28, static_cast<std::uint32_t>(sampleRate * channels * 2));
    os::PutU16(out + 32, static_cast<std::uint16_t>(channels * 2));
    os::PutU16(out + 34, 16);
    std::memcpy(out + 36, "data", 4);
    os::PutU32(out + 40, dataSize);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        os::PutU16(out + 44 + 2 * i, static_cast<std::uint16_t>(samples[i]));
    }
    return file;
}

}  // namespace platform::audio
