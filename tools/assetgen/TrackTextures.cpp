/*
 * Computes two textures from formulas, a round glow and a six-sided sky, and writes them as a TGA
 * and a DDS below an output root. The pixel functions only build data in memory; the last function
 * resolves each path and writes each file, stopping at the first failure. Sizes passed to the
 * pixel functions should be at least 1.
 */
#include "tools/assetgen/TrackTextures.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/image/ImageFiles.h"
#include "platform/os/Paths.h"
#include "platform/os/Text.h"

namespace tools::assetgen {
namespace {

namespace fs = std::filesystem;

// Channels are clamped to 0..1 and rounded, so 0.95 becomes 242. The bytes are unsigned 32-bit
// values, so shifting alpha up by 24 cannot run into a sign bit.
std::uint32_t Argb(float a, float r, float g, float b) {
    auto byte = [](float v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return byte(a) << 24 | byte(r) << 16 | byte(g) << 8 | byte(b);
}

// The direction through texel (s, t) of a cube face, s and t from -1 to 1
// (t down the face), in the Direct3D face order +x, -x, +y, -y, +z, -z.
std::array<float, 3> FaceDirection(int face, float s, float t) {
    switch (face) {
        case 0:
            return {1.0f, -t, -s};
        case 1:
            return {-1.0f, -t, s};
        case 2:
            return {s, 1.0f, t};
        case 3:
            return {s, -1.0f, -t};
        case 4:
            return {s, -t, 1.0f};
        default:
            return {-s, -t, -1.0f};
    }
}

// `path` is set only on success; on failure `error` takes the resolver's message.
bool Resolve(const fs::path& root, const char* name, fs::path& path, std::string& error) {
    const platform::os::PathResult resolved = platform::os::ResolveUnder(root, platform::os::FromUtf8(name));
    if (!resolved.ok) {
        error = resolved.error;
        return false;
    }
    path = resolved.path;
    return true;
}

}  // namespace

std::vector<std::uint32_t> LensFlarePixels(int size) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    const float centre = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - centre) / centre;
            const float dy = (static_cast<float>(y) + 0.5f - centre) / centre;
            // Falls from near 1 in the middle to 0 at the inscribed circle; the corners beyond it
            // would go negative and are held at 0. Squared into alpha, a glow of 0.5 gives 0.25,
            // or 64 of 255.
            const float glow = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                   static_cast<std::size_t>(x)] = Argb(glow * glow, 1.0f, 0.95f, 0.8f);
        }
    }
    return pixels;
}

platform::image::Image SkyCube(int size) {
    platform::image::Image cube;
    cube.type = platform::gfx::TextureType::Cube;
    cube.format = platform::gfx::Format::A8R8G8B8;
    cube.width = size;
    cube.height = size;
    cube.levelCount = 1;
    cube.faceCount = 6;
    for (int face = 0; face < 6; ++face) {
        platform::image::ImageLevel level = platform::image::MakeLevel(cube.format, size, size, 1);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // Sampling at texel centres keeps the face symmetric: with size 32, s runs from
                // -0.96875 to 0.96875.
                const float s = 2.0f * (static_cast<float>(x) + 0.5f) / static_cast<float>(size) - 1.0f;
                const float t = 2.0f * (static_cast<float>(y) + 0.5f) / static_cast<float>(size) - 1.0f;
                const std::array<float, 3> d = FaceDirection(face, s, t);
                // Normalising makes the colour depend on the direction's height alone, so the
                // shading carries on across face edges.
                const float up = d[1] / std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
                const std::uint32_t texel = up >= 0.0f
                                                ? Argb(1.0f, 0.55f - 0.3f * up, 0.7f - 0.2f * up, 0.95f)
                                                : Argb(1.0f, 0.35f, 0.3f + 0.1f * up, 0.2f);
                // Rows are placed by the level's own pitch rather than by size * 4.
                const std::size_t at =
                    static_cast<std::size_t>(y) * static_cast<std::size_t>(level.rowPitch) +
                    std::size_t{4} * static_cast<std::size_t>(x);
                for (std::size_t byte = 0; byte < 4; ++byte) {
                    level.bytes[at + byte] = static_cast<std::uint8_t>((texel >> (8 * byte)) & 0xFF);
                }
            }
        }
        cube.levels.push_back(std::move(level));
    }
    return cube;
}

bool GenerateTrackTextures(const fs::path& outputRoot, std::string& error) {
    constexpr int kFlareSize = 64;
    constexpr int kSkySize = 32;
    fs::path flare;
    fs::path sky;
    // The && chain fixes the order: each path is resolved before its write uses it. If the sky
    // fails, the flare file is already in place.
    return Resolve(outputRoot, "Textures/lf2.tga", flare, error) &&
           platform::image::WriteTga(flare, kFlareSize, kFlareSize, LensFlarePixels(kFlareSize), error) &&
           Resolve(outputRoot, "Level1/Textures/Steel/Cref_track.dds", sky, error) &&
           platform::image::WriteDds(sky, SkyCube(kSkySize), error);
}

}  // namespace tools::assetgen
