#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/audio/WaveFile.h"

namespace {

// Stops the run when a result breaks a promise of WaveFile.h.
void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

volatile std::uint32_t g_sink = 0;

}  // namespace

// Feeds arbitrary bytes to the wave reader and reads every sample it returns,
// so that a sample array reaching past the file surfaces under
// AddressSanitizer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const platform::audio::WaveFile wave =
        platform::audio::ReadWave(std::span<const std::uint8_t>(data, size));
    Require(wave.samples.size() <= size);
    Require(wave.hasData || (wave.samples.empty() && wave.endOffset <= size));
    const std::size_t frame = std::size_t{wave.format.channels} * (wave.format.bitsPerSample / 8u);
    Require(frame == 0 || wave.samples.size() % frame == 0);
    std::uint32_t sum = 0;
    for (const std::uint8_t byte : wave.samples) {
        sum += byte;
    }
    g_sink = sum;
    return 0;
}
