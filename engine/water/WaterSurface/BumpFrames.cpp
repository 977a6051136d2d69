/*
 * Names and splits the bump frame files and turns frame time into a frame number. AdvanceBumpClock
 * moves the clock, and BumpFrameAt then reads it with the same period.
 */
#include "engine/water/WaterSurface/BumpFrames.h"

#include <fmt/format.h>
#include <fmt/xchar.h>

#include <cmath>

namespace Tamber::Water {

std::wstring BumpFrameName(int frame) {
    return fmt::format(L"Textures\\BumpData\\{}.bum", frame);
}

bool DecodeBumpFrame(std::span<const std::uint8_t> bytes, std::string_view source, tbBumpLevels& levels,
                     std::string& error) {
    // The three levels take 32,768 + 8,192 + 2,048 = 43,008 bytes. Checking the total first means
    // no level is changed on failure.
    if (bytes.size() < kBumpFrameSize) {
        error = fmt::format("{}: the bump frame ends at byte {} of {}", source, bytes.size(), kBumpFrameSize);
        return false;
    }
    std::size_t at = 0;
    for (int level = 0; level < kBumpFrameLevels; ++level) {
        const std::size_t size = BumpLevelSize(level);
        const auto begin = bytes.begin() + static_cast<std::ptrdiff_t>(at);
        levels[static_cast<std::size_t>(level)].assign(begin, begin + static_cast<std::ptrdiff_t>(size));
        at += size;
    }
    return true;
}

float AdvanceBumpClock(float clock, float delta, float speed, float period) {
    // Written as a negation so that a period that is not a number also stops here.
    if (!(period > 0.0f)) {
        return clock;
    }
    clock += delta * speed;
    if (clock >= period) {
        // Removes several whole periods at once: clock 7 with period 3 becomes 1.
        clock -= period * std::floor(clock / period);
    }
    return clock;
}

int BumpFrameAt(float clock, float period) {
    if (!(period > 0.0f)) {
        return 0;
    }
    // With period 3.4 a frame lasts 0.2, so clock 1.1 shows frame 5.
    const float frame = std::floor(clock / (period / static_cast<float>(kBumpFrameCount)));
    // Rounding just below a whole period can give frame 17; a clock run
    // backwards by a negative speed, or not a number, shows frame 0.
    if (!(frame > 0.0f)) {
        return 0;
    }
    return frame >= static_cast<float>(kBumpFrameCount - 1) ? kBumpFrameCount - 1 : static_cast<int>(frame);
}

float& WaterBumpClock() {
    static float clock = 0.0f;
    return clock;
}

}  // namespace Tamber::Water
