/*
 * Answers size questions about texture formats: bytes per texel or block, row pitch, row count,
 * level size and mip count. DescribeFormat is the single source of the per-format facts, and the
 * pitch, row and size functions build on it.
 */
#include "platform/gfx/Types.h"

#include <algorithm>

namespace platform::gfx {

FormatInfo DescribeFormat(Format format) {
    auto plain = [](int bytes) { return FormatInfo{true, false, false, bytes, 0}; };
    auto depth = [](int bytes) { return FormatInfo{true, false, true, bytes, 0}; };
    auto blocks = [](int bytes) { return FormatInfo{true, true, false, 0, bytes}; };
    // Unknown and any number without a case fall through to a default FormatInfo, with known false
    // and both sizes 0.
    switch (format) {
        case Format::A8:
        case Format::L8:
            return plain(1);
        case Format::R5G6B5:
        case Format::X1R5G5B5:
        case Format::A1R5G5B5:
        case Format::A4R4G4B4:
        case Format::A8L8:
        case Format::V8U8:
        case Format::L16:
        case Format::R16F:
            return plain(2);
        case Format::R8G8B8:
            return plain(3);
        case Format::A8R8G8B8:
        case Format::X8R8G8B8:
        case Format::A8B8G8R8:
        case Format::X8B8G8R8:
        case Format::G16R16:
        case Format::G16R16F:
        case Format::R32F:
            return plain(4);
        case Format::A16B16G16R16:
        case Format::A16B16G16R16F:
        case Format::G32R32F:
            return plain(8);
        case Format::A32B32G32R32F:
            return plain(16);
        case Format::D16:
            return depth(2);
        case Format::D24S8:
        case Format::D24X8:
        case Format::D32:
            return depth(4);
        case Format::DXT1:
            return blocks(8);
        case Format::DXT3:
        case Format::DXT5:
            return blocks(16);
        case Format::Unknown:
            break;
    }
    return {};
}

int RowPitch(Format format, int width) {
    const FormatInfo info = DescribeFormat(format);
    if (info.compressed) {
        // Widths round up to whole blocks: DXT1 at width 10 has (10 + 3) / 4 = 3 blocks, so 24
        // bytes. The minimum of 1 takes effect at width 0.
        return std::max(1, (width + 3) / 4) * info.bytesPerBlock;
    }
    return width * info.bytesPerTexel;
}

int RowCount(Format format, int height) {
    return DescribeFormat(format).compressed ? std::max(1, (height + 3) / 4) : height;
}

int LevelByteSize(Format format, int width, int height) {
    // A 256x64 DXT1 level is 64 blocks * 8 bytes = 512 per row, times 16 block rows = 8192.
    return RowPitch(format, width) * RowCount(format, height);
}

int FullMipCount(int width, int height, int depth) {
    // The 1 in the list makes zero or negative extents count as one level. For 256x64 the larger
    // side is halved eight times, giving 9 levels.
    int largest = std::max({width, height, depth, 1});
    int levels = 1;
    while (largest > 1) {
        largest >>= 1;
        ++levels;
    }
    return levels;
}

}  // namespace platform::gfx
