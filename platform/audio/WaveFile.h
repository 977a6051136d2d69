#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform::audio {

// Where the game's wave reader finds the format fields: the body of a 16-byte
// PCM format chunk right after the RIFF header.
inline constexpr std::size_t kWaveFormatTagOffset = 20;
inline constexpr std::size_t kWaveChannelsOffset = 22;
inline constexpr std::size_t kWaveRateOffset = 24;
inline constexpr std::size_t kWaveBitsOffset = 34;

struct WaveFormat {
    std::uint16_t formatTag = 0;
    std::uint16_t channels = 0;
    std::uint32_t samplesPerSecond = 0;
    std::uint16_t bitsPerSample = 0;
};

struct WaveFile {
    WaveFormat format;
    // The data chunk's bytes, cut to what the file holds and to whole frames.
    std::vector<std::uint8_t> samples;
    // False when the file has no data chunk.
    bool hasData = false;
    // Where the reader stopped looking for the data chunk, when there is none.
    std::size_t endOffset = 0;
};

// Reads a wave file from memory without trusting it. The format fields are
// read at their fixed offsets (missing bytes read as 0) and not judged here:
// callers check them against what they can play. The chunks start after the
// format chunk, whose size is honoured (at least 16) when bytes 12 to 15 say
// "fmt ", else at offset 36; odd-sized chunks are followed by their pad byte.
WaveFile ReadWave(std::span<const std::uint8_t> file);

// A standard 16-bit PCM wave file (RIFF header, 16-byte format chunk, data
// chunk) of interleaved `samples`.
std::vector<std::uint8_t> EncodeWave(int channels, int sampleRate, std::span<const std::int16_t> samples);

}  // namespace platform::audio
