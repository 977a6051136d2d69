/*
 * Computes the water's looping bump frames and its reflection lookup texture and writes them to
 * disk. A frame starts as the float slopes of a sum of sine waves, shrinks level by level through
 * a box filter, and is rounded to signed bytes only as it is appended, so rounding errors do not
 * build up from level to level. The wave table, tile size and frame count are shared constants
 * that keep the tile seamless and the loop closed.
 */
#include "tools/assetgen/WaterTextures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/image/ImageFiles.h"
#include "platform/os/Files.h"

namespace tools::assetgen {

namespace {

constexpr int kFrames = 17;
constexpr int kTile = 128;
constexpr int kLevels = 3;
constexpr int kFresnelEdge = 128;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// A wave of the height field: whole cycles across the tile in x and y, its
// height, and whole cycles in the 17 frames.
struct Wave {
    int cyclesX;
    int cyclesY;
    float height;
    int cyclesInFrames;
};

// The cycle counts must stay whole: x = 128 then differs from x = 0 by full turns, so the tile
// wraps, and frame 17 likewise meets frame 0.
constexpr std::array<Wave, 4> kWaves{{
    {3, 1, 1.0f, 1},
    {-2, 4, 0.6f, 2},
    {5, -3, 0.35f, 3},
    {1, 7, 0.25f, 1},
}};

// The greatest slope the waves can add up to, scaled to the byte range.
float SlopeScale() {
    // Adds each wave's height times its larger cycle count: 3 + 2.4 + 1.75 + 1.75 = 8.9, which
    // times 2π / 128 is about 0.437, so the scale is about 275. No u or v can then pass 120,
    // inside ToByte's limit of 127.
    float largest = 0.0f;
    for (const Wave& wave : kWaves) {
        largest += wave.height * kTwoPi *
                   static_cast<float>(std::max(std::abs(wave.cyclesX), std::abs(wave.cyclesY))) /
                   static_cast<float>(kTile);
    }
    return 120.0f / largest;
}

std::int8_t ToByte(float value) {
    return static_cast<std::int8_t>(std::lround(std::clamp(value, -127.0f, 127.0f)));
}

// Level 0's slope pairs at `frame`, u and v interleaved.
std::vector<float> Slopes(int frame) {
    std::vector<float> slopes(static_cast<std::size_t>(kTile * kTile * 2));
    const float scale = SlopeScale();
    for (int y = 0; y < kTile; ++y) {
        for (int x = 0; x < kTile; ++x) {
            float u = 0.0f;
            float v = 0.0f;
            for (const Wave& wave : kWaves) {
                // Subtracting the frame term moves a wave along its (cyclesX, cyclesY) direction
                // as frames pass; the third wave advances 3/17 of a cycle a frame.
                const float phase =
                    kTwoPi *
                    (static_cast<float>(wave.cyclesX * x + wave.cyclesY * y) / static_cast<float>(kTile) -
                     static_cast<float>(wave.cyclesInFrames * frame) / static_cast<float>(kFrames));
                // The height is wave.height * sin(phase), so its slope along an axis is this
                // cosine times that axis's cycle count.
                const float rise = wave.height * std::cos(phase) * kTwoPi / static_cast<float>(kTile);
                u += rise * static_cast<float>(wave.cyclesX);
                v += rise * static_cast<float>(wave.cyclesY);
            }
            const auto at = (static_cast<std::size_t>(y) * kTile + static_cast<std::size_t>(x)) * 2;
            slopes[at] = u * scale;
            slopes[at + 1] = v * scale;
        }
    }
    return slopes;
}

// Each pair of the next level is the average of the 2 x 2 pairs above it.
std::vector<float> BoxFilter(const std::vector<float>& pairs, std::size_t edge) {
    // Needs an even edge. An average cannot exceed its inputs, so the smaller levels stay in the
    // range SlopeScale set.
    const std::size_t half = edge / 2;
    std::vector<float> out(half * half * 2);
    for (std::size_t y = 0; y < half; ++y) {
        for (std::size_t x = 0; x < half; ++x) {
            for (std::size_t c = 0; c < 2; ++c) {
                float sum = 0.0f;
                for (std::size_t dy = 0; dy < 2; ++dy) {
                    for (std::size_t dx = 0; dx < 2; ++dx) {
                        sum += pairs[((2 * y + dy) * edge + 2 * x + dx) * 2 + c];
                    }
                }
                out[(y * half + x) * 2 + c] = sum / 4.0f;
            }
        }
    }
    return out;
}

}  // namespace

std::vector<std::uint8_t> WaterBumpFrame(int frame) {
    std::vector<std::uint8_t> bytes;
    std::vector<float> level = Slopes(frame);
    std::size_t edge = kTile;
    // Edges of 128, 64 and 32 follow one another with no header: 32768 + 8192 + 2048 = 43008
    // bytes.
    for (int i = 0; i < kLevels; ++i) {
        for (float value : level) {
            bytes.push_back(static_cast<std::uint8_t>(ToByte(value)));
        }
        level = BoxFilter(level, edge);
        edge /= 2;
    }
    return bytes;
}

platform::image::Image FresnelImage() {
    platform::image::Image image;
    image.format = platform::gfx::Format::A8R8G8B8;
    image.width = kFresnelEdge;
    image.height = kFresnelEdge;
    image.levelCount = 1;
    image.levels.push_back(platform::image::MakeLevel(image.format, kFresnelEdge, kFresnelEdge, 1));
    std::vector<std::uint8_t>& texels = image.levels.front().bytes;
    auto byte = [](float value) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    for (int row = 0; row < kFresnelEdge; ++row) {
        for (int column = 0; column < kFresnelEdge; ++column) {
            const float x = 2.0f * (static_cast<float>(column) + 0.5f) / kFresnelEdge - 1.0f;
            const float z = 2.0f * (static_cast<float>(row) + 0.5f) / kFresnelEdge - 1.0f;
            // Texels outside the unit circle have no real y; the max gives 0 instead of a NaN
            // root, and so full reflectance, alpha 255. Near the middle y is almost 1 and alpha is
            // 0.02 * 255, rounded to 5.
            const float y = std::sqrt(std::max(0.0f, 1.0f - x * x - z * z));
            constexpr float kFacing = 0.02f;
            const float reflectance = kFacing + (1.0f - kFacing) * std::pow(1.0f - y, 5.0f);
            const auto at =
                (static_cast<std::size_t>(row) * kFresnelEdge + static_cast<std::size_t>(column)) * 4;
            // Bytes blue, green, red, alpha.
            texels[at] = byte(0.5f + 0.5f * y);
            texels[at + 1] = byte(0.5f - 0.5f * z);
            texels[at + 2] = byte(0.5f + 0.5f * x);
            texels[at + 3] = byte(reflectance);
        }
    }
    return image;
}

bool GenerateWaterTextures(const std::filesystem::path& outputRoot, std::string& error) {
    for (int frame = 0; frame < kFrames; ++frame) {
        const std::filesystem::path path =
            outputRoot / "Textures" / "BumpData" / (std::to_string(frame) + ".bum");
        // The first failure ends the run, and frames already written stay on disk.
        if (!platform::os::WriteFileAtomically(path, WaterBumpFrame(frame), error)) {
            return false;
        }
    }
    const std::vector<std::uint8_t> fresnel = platform::image::EncodeDds(FresnelImage());
    for (const std::filesystem::path& path :
         {outputRoot / "Textures" / "Fresnel.dds", outputRoot / "Resources" / "Textures" / "184"}) {
        if (!platform::os::WriteFileAtomically(path, fresnel, error)) {
            return false;
        }
    }
    return true;
}

}  // namespace tools::assetgen
