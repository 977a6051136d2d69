#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfx/Types.h"

namespace platform::image {

// One mip level of one face: texels in the format's Direct3D layout, rows
// from the top (rows of 4x4 blocks for compressed formats), slices one after
// another, tightly packed.
struct ImageLevel {
    int width = 0;
    int height = 0;
    int depth = 1;
    int rowPitch = 0;
    int slicePitch = 0;
    std::vector<std::uint8_t> bytes;
};

// A decoded image: a 2-D image, the six faces of a cube, or a volume, each
// with its mip chain. Levels are stored face by face: `levels[face *
// levelCount + level]`.
struct Image {
    gfx::TextureType type = gfx::TextureType::Texture2D;
    gfx::Format format = gfx::Format::Unknown;
    int width = 0;
    int height = 0;
    int depth = 1;
    int levelCount = 0;
    int faceCount = 1;  // 6 for cubes
    std::vector<ImageLevel> levels;

    const ImageLevel& At(int face, int level) const { return levels[face * levelCount + level]; }
    ImageLevel& At(int face, int level) { return levels[face * levelCount + level]; }
};

// The bytes one level of a format's layout takes, counted wide so that no
// size a file header can state overflows.
std::uint64_t LevelByteCount(gfx::Format format, int width, int height, int depth);

// An empty level of the right size and pitches for a format.
ImageLevel MakeLevel(gfx::Format format, int width, int height, int depth);

}  // namespace platform::image
