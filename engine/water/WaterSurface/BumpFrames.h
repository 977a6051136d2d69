#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tamber::Water {

// The water's animated bump map: 17 frames, each a 128 x 128 map of slope
// pairs (two signed bytes, u then v) with two more mip levels, in the files
// "Textures\BumpData\0.bum" to "16.bum".
inline constexpr int kBumpFrameCount = 17;
inline constexpr int kBumpFrameEdge = 128;
inline constexpr int kBumpFrameLevels = 3;
inline constexpr int kBumpTexelBytes = 2;
// Levels 0 to 2 one after the other, rows without padding, no header.
inline constexpr std::size_t kBumpFrameSize = 43008;

// The data name of frame `frame`.
std::wstring BumpFrameName(int frame);

// The bytes of mip level `level` of a frame.
constexpr std::size_t BumpLevelSize(int level) {
    const auto edge = static_cast<std::size_t>(kBumpFrameEdge >> level);
    return edge * edge * kBumpTexelBytes;
}

// A frame's levels, largest first.
using tbBumpLevels = std::array<std::vector<std::uint8_t>, kBumpFrameLevels>;

// Splits a frame file into its three levels. A file shorter than
// kBumpFrameSize is refused with `error` naming `source` and the offset
// where it ends, and `levels` is left as it was; bytes past the frame are
// not read.
bool DecodeBumpFrame(std::span<const std::uint8_t> bytes, std::string_view source, tbBumpLevels& levels,
                     std::string& error);

// The bump animation's clock after `delta` seconds of frame time at
// `speed`, wrapped into one period. A period of 0 or less does not animate:
// the clock stays.
float AdvanceBumpClock(float clock, float delta, float speed, float period);

// The frame the clock shows: 17 frames per period, clamped to 0..16;
// frame 0 for a period of 0 or less.
int BumpFrameAt(float clock, float period);

// The bump animation time that every water surface shares; it survives
// level changes.
float& WaterBumpClock();

}  // namespace Tamber::Water
