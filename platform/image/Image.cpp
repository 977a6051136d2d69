/*
 * Works out how many bytes a mip level takes and builds zero-filled levels with matching pitches;
 * the DDS decoder uses the first to check a level against the file before the second allocates it.
 */
#include "platform/image/Image.h"

namespace platform::image {

std::uint64_t LevelByteCount(gfx::Format format, int width, int height, int depth) {
    return static_cast<std::uint64_t>(gfx::RowPitch(format, width)) *
           static_cast<std::uint64_t>(gfx::RowCount(format, height)) * static_cast<std::uint64_t>(depth);
}

ImageLevel MakeLevel(gfx::Format format, int width, int height, int depth) {
    ImageLevel level;
    level.width = width;
    level.height = height;
    level.depth = depth;
    level.rowPitch = gfx::RowPitch(format, width);
    // RowCount stands in for the height because compressed formats store rows of blocks.
    level.slicePitch = level.rowPitch * gfx::RowCount(format, height);
    level.bytes.assign(static_cast<std::size_t>(level.slicePitch) * depth, 0);
    return level;
}

}  // namespace platform::image
