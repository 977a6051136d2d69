/*
 * Turns the bytes of a DDS file into an Image, and an Image back into such bytes. Decoding checks
 * the fixed header, finds the pixel format from a code, from bit masks or from the extended
 * header, settles whether the image is flat, a cube or a volume, and then cuts the rest of the
 * file into levels. Encoding writes the classic header alone and appends the levels as they are
 * stored. Both directions share the mask table and the list of coded formats, so a format added to
 * either becomes readable and writable together. The caller's image is assigned only after
 * decoding has succeeded.
 */
#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "platform/image/ImageFiles.h"
#include "platform/os/LittleEndian.h"

namespace platform::image {

namespace {

using gfx::Format;

constexpr std::uint32_t kMagic = 0x20534444u;  // "DDS "
// The 4 magic bytes plus the 124-byte header; in a classic file the texels start here.
constexpr std::size_t kHeaderEnd = 128;

// Bits of the field at offset 8. The encoder writes them all where they apply, but the decoder
// looks only at the mip count and depth bits.
constexpr std::uint32_t kFlagCaps = 0x1u;
constexpr std::uint32_t kFlagHeight = 0x2u;
constexpr std::uint32_t kFlagWidth = 0x4u;
constexpr std::uint32_t kFlagPixelFormat = 0x1000u;
constexpr std::uint32_t kFlagMipCount = 0x20000u;
constexpr std::uint32_t kFlagDepth = 0x800000u;

// Bits of the pixel format's own flags at offset 80, which say how the code and masks after them
// are to be read.
constexpr std::uint32_t kPixelAlphaPixels = 0x1u;
constexpr std::uint32_t kPixelAlpha = 0x2u;
constexpr std::uint32_t kPixelFourCc = 0x4u;
constexpr std::uint32_t kPixelRgb = 0x40u;
constexpr std::uint32_t kPixelLuminance = 0x20000u;

// The first three go to offset 108, which the decoder does not read; the caps2 bits go to offset
// 112, where it looks for cubes and volumes.
constexpr std::uint32_t kCapsComplex = 0x8u;
constexpr std::uint32_t kCapsTexture = 0x1000u;
constexpr std::uint32_t kCapsMipmap = 0x400000u;
constexpr std::uint32_t kCaps2Cube = 0x200u;
// Six bits, 0x400 to 0x8000, one for each face of a cube.
constexpr std::uint32_t kCaps2AllFaces = 0xFC00u;
constexpr std::uint32_t kCaps2Volume = 0x200000u;

// Uncompressed layouts by their bit masks, as DDS files describe them.
struct MaskedFormat {
    Format format;
    std::uint32_t flags;  // kPixelRgb, kPixelLuminance or kPixelAlpha (alpha pixels added when a is set)
    std::uint32_t bits;
    // A luminance format keeps its luminance mask in r and leaves g and b at zero.
    std::uint32_t r, g, b, a;
};

// No two rows agree in flags, bits and masks, so the order of rows does not affect a lookup. The A
// and X variants of a layout differ only in the alpha mask. Each format appears once, which the
// encoder relies on when it searches the other way.
constexpr std::array<MaskedFormat, 13> kMaskedFormats{{
    {Format::A8R8G8B8, kPixelRgb, 32, 0xFF0000u, 0xFF00u, 0xFFu, 0xFF000000u},
    {Format::X8R8G8B8, kPixelRgb, 32, 0xFF0000u, 0xFF00u, 0xFFu, 0},
    {Format::A8B8G8R8, kPixelRgb, 32, 0xFFu, 0xFF00u, 0xFF0000u, 0xFF000000u},
    {Format::X8B8G8R8, kPixelRgb, 32, 0xFFu, 0xFF00u, 0xFF0000u, 0},
    {Format::G16R16, kPixelRgb, 32, 0xFFFFu, 0xFFFF0000u, 0, 0},
    {Format::R8G8B8, kPixelRgb, 24, 0xFF0000u, 0xFF00u, 0xFFu, 0},
    {Format::R5G6B5, kPixelRgb, 16, 0xF800u, 0x7E0u, 0x1Fu, 0},
    {Format::A1R5G5B5, kPixelRgb, 16, 0x7C00u, 0x3E0u, 0x1Fu, 0x8000u},
    {Format::X1R5G5B5, kPixelRgb, 16, 0x7C00u, 0x3E0u, 0x1Fu, 0},
    {Format::A4R4G4B4, kPixelRgb, 16, 0xF00u, 0xF0u, 0xFu, 0xF000u},
    {Format::L8, kPixelLuminance, 8, 0xFFu, 0, 0, 0},
    {Format::A8L8, kPixelLuminance, 16, 0xFFu, 0, 0, 0xFF00u},
    {Format::A8, kPixelAlpha, 8, 0, 0, 0, 0xFFu},
}};

// Formats a DDS names by a four-character code or a Direct3D number there.
bool IsFourCcFormat(Format f) {
    // The values of these enumerators are the numbers stored in the file, so both directions cast
    // between them. A number read from a file counts as a format only if it is listed here.
    switch (f) {
        case Format::DXT1:
        case Format::DXT3:
        case Format::DXT5:
        case Format::A16B16G16R16:
        case Format::L16:
        case Format::R16F:
        case Format::G16R16F:
        case Format::A16B16G16R16F:
        case Format::R32F:
        case Format::G32R32F:
        case Format::A32B32G32R32F:
            return true;
        default:
            return false;
    }
}

// Does no bounds check: the caller must know that four bytes exist at the offset.
std::uint32_t ReadU32(std::span<const std::uint8_t> b, std::size_t at) {
    return os::GetU32(b.data() + at);
}

// Overwrites bytes in place and does not grow the vector, so it must already reach past the offset
// by four bytes.
void WriteU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    os::PutU32(out.data() + at, v);
}

// Finds the format a classic header describes, or Unknown when nothing matches exactly.
Format FormatOf(std::uint32_t flags, std::uint32_t fourCc, std::uint32_t bits, std::uint32_t r,
                std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    // A code takes precedence, and the masks are then ignored.
    if ((flags & kPixelFourCc) != 0) {
        const auto f = static_cast<Format>(fourCc);
        return IsFourCcFormat(f) ? f : Format::Unknown;
    }
    // The alpha-pixels bit is left out here because the table's flags do not carry it; it only
    // decides whether the alpha mask counts.
    const std::uint32_t kind = flags & (kPixelRgb | kPixelLuminance | kPixelAlpha);
    // An alpha mask without an alpha flag is treated as zero. A 32-bit RGB header with mask
    // 0xFF000000 but flags 0x40 therefore reads as X8R8G8B8, while flags 0x41 give A8R8G8B8.
    const std::uint32_t alpha = (flags & (kPixelAlphaPixels | kPixelAlpha)) != 0 ? a : 0;
    for (const MaskedFormat& m : kMaskedFormats) {
        // Green and blue are compared only for RGB. For the other kinds the row's value is
        // compared with itself, so a luminance file may hold anything in those two masks.
        if (m.flags == kind && m.bits == bits && m.r == r && m.g == (kind == kPixelRgb ? g : m.g) &&
            m.b == (kind == kPixelRgb ? b : m.b) && m.a == alpha) {
            return m.format;
        }
    }
    return Format::Unknown;
}

// The extended header that follows the classic one when the four-character
// code is "DX10": a DXGI format, the resource dimension, flags and the array size.
constexpr std::uint32_t kFourCcDx10 = 0x30315844u;
// Five 32-bit fields follow the classic header, so the texels start at 148.
constexpr std::size_t kDx10HeaderEnd = kHeaderEnd + 20;
constexpr std::uint32_t kDimensionTexture2D = 3;
constexpr std::uint32_t kDimensionTexture3D = 4;
constexpr std::uint32_t kMiscTextureCube = 0x4u;

// The DXGI formats that have a Direct3D 9 counterpart; sRGB variants read as
// their plain forms.
struct DxgiFormat {
    std::uint32_t dxgi;
    Format format;
};

// Several numbers may lead to one format, as 71 and 72 both give DXT1, so the table serves reading
// only.
constexpr std::array<DxgiFormat, 26> kDxgiFormats{{
    {2, Format::A32B32G32R32F}, {10, Format::A16B16G16R16F}, {11, Format::A16B16G16R16},
    {16, Format::G32R32F},      {28, Format::A8B8G8R8},      {29, Format::A8B8G8R8},
    {34, Format::G16R16F},      {35, Format::G16R16},        {41, Format::R32F},
    {54, Format::R16F},         {56, Format::L16},           {61, Format::L8},
    {65, Format::A8},           {71, Format::DXT1},          {72, Format::DXT1},
    {74, Format::DXT3},         {75, Format::DXT3},          {77, Format::DXT5},
    {78, Format::DXT5},         {85, Format::R5G6B5},        {86, Format::A1R5G5B5},
    {87, Format::A8R8G8B8},     {88, Format::X8R8G8B8},      {91, Format::A8R8G8B8},
    {93, Format::X8R8G8B8},     {115, Format::A4R4G4B4},
}};

Format FormatOfDxgi(std::uint32_t dxgi) {
    for (const DxgiFormat& entry : kDxgiFormats) {
        if (entry.dxgi == dxgi) {
            return entry.format;
        }
    }
    return Format::Unknown;
}

}  // namespace

// On failure returns false with a message that starts with the name, and leaves `out` as it was.
bool DecodeDds(std::span<const std::uint8_t> bytes, std::string_view name, Image& out, std::string& error) {
    auto fail = [&](std::string what) {
        error = fmt::format("{}: {}", name, what);
        return false;
    };
    // Comes first because the reads below use fixed offsets inside these 128 bytes.
    if (bytes.size() < kHeaderEnd) {
        return fail(fmt::format("a DDS file needs a {}-byte header, the file has {} bytes", kHeaderEnd,
                                bytes.size()));
    }
    if (ReadU32(bytes, 0) != kMagic) {
        return fail("not a DDS file (no \"DDS \" at offset 0)");
    }
    // 124 is the header's size without the magic, and 32 the size of the pixel format block that
    // begins at offset 76.
    if (ReadU32(bytes, 4) != 124 || ReadU32(bytes, 76) != 32) {
        return fail("the DDS header sizes at offsets 4 and 76 are not 124 and 32");
    }
    const std::uint32_t flags = ReadU32(bytes, 8);
    const std::uint32_t height = ReadU32(bytes, 12);
    const std::uint32_t width = ReadU32(bytes, 16);
    const std::uint32_t fileDepth = ReadU32(bytes, 24);
    const std::uint32_t fileMips = ReadU32(bytes, 28);
    const std::uint32_t pixelFlags = ReadU32(bytes, 80);
    const std::uint32_t fourCc = ReadU32(bytes, 84);
    const std::uint32_t caps2 = ReadU32(bytes, 112);
    // The upper limit also lets both sides be cast to int below without changing value.
    if (width == 0 || height == 0 || width > 16384 || height > 16384) {
        return fail(fmt::format("the size {}x{} at offset 12 is not valid", width, height));
    }
    const bool extended = (pixelFlags & kPixelFourCc) != 0 && fourCc == kFourCcDx10;
    Format format = Format::Unknown;
    bool cube = (caps2 & kCaps2Cube) != 0;
    // All three signs are needed; a file marked as a volume but one slice deep is read as a flat
    // image.
    bool volume = (caps2 & kCaps2Volume) != 0 && (flags & kFlagDepth) != 0 && fileDepth > 1;
    std::size_t at = kHeaderEnd;
    // The extended header replaces the format, the cube and volume choice and the start of the
    // texels, so the caps2 bits have no say here.
    if (extended) {
        if (bytes.size() < kDx10HeaderEnd) {
            return fail(fmt::format("the DX10 header needs {} bytes, the file has {} bytes", kDx10HeaderEnd,
                                    bytes.size()));
        }
        const std::uint32_t dxgi = ReadU32(bytes, 128);
        const std::uint32_t dimension = ReadU32(bytes, 132);
        const std::uint32_t arraySize = ReadU32(bytes, 140);
        format = FormatOfDxgi(dxgi);
        if (format == Format::Unknown) {
            return fail(fmt::format("the DXGI format {} at offset 128 is not supported", dxgi));
        }
        if (dimension != kDimensionTexture2D && dimension != kDimensionTexture3D) {
            return fail(fmt::format("the resource dimension {} at offset 132 is not a 2-D or 3-D texture",
                                    dimension));
        }
        // A single cube also states 1 here, since its faces are not counted as array elements.
        if (arraySize != 1) {
            return fail(fmt::format("the array size {} at offset 140 is not 1: texture arrays are not read",
                                    arraySize));
        }
        cube = dimension == kDimensionTexture2D && (ReadU32(bytes, 136) & kMiscTextureCube) != 0;
        volume = dimension == kDimensionTexture3D && fileDepth > 1;
        at = kDx10HeaderEnd;
    } else {
        format = FormatOf(pixelFlags, fourCc, ReadU32(bytes, 88), ReadU32(bytes, 92), ReadU32(bytes, 96),
                          ReadU32(bytes, 100), ReadU32(bytes, 104));
        if (format == Format::Unknown) {
            return fail(fmt::format(
                "the pixel format at offset 76 (flags {:#x}, code {:#x}, {} bits) is not supported",
                pixelFlags, fourCc, ReadU32(bytes, 88)));
        }
        // Texels are read for six faces, so a partial cube would shift every face after a missing
        // one.
        if (cube && (caps2 & kCaps2AllFaces) != kCaps2AllFaces) {
            return fail("a cube map without all six faces");
        }
    }
    Image image;
    image.format = format;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    // A classic header with both the cube and volume bits set is taken as a cube.
    if (cube) {
        if (width != height) {
            return fail(fmt::format("a cube map of {}x{} faces, which must be square", width, height));
        }
        image.type = gfx::TextureType::Cube;
        image.faceCount = 6;
    } else if (volume) {
        if (fileDepth > 2048) {
            return fail(fmt::format("the depth {} at offset 24 is not valid", fileDepth));
        }
        if (gfx::DescribeFormat(format).compressed) {
            return fail("compressed volume textures are not supported");
        }
        image.type = gfx::TextureType::Volume;
        image.depth = static_cast<int>(fileDepth);
    }
    // Depends on the depth, so it must come after the volume branch has set it.
    const int full = gfx::FullMipCount(image.width, image.height, image.depth);
    // Compared unsigned: a count of 2^31 or more must not turn negative and pass.
    const std::uint32_t mips = (flags & kFlagMipCount) != 0 && fileMips > 0 ? fileMips : 1u;
    if (mips > static_cast<std::uint32_t>(full)) {
        return fail(fmt::format("{} mip levels at offset 28, more than the {} a {}x{}x{} image has", mips,
                                full, image.width, image.height, image.depth));
    }
    image.levelCount = static_cast<int>(mips);
    // The file stores each face with its whole mip chain before the next face, which is also the
    // order of `levels`, so appending puts each level at its index. A 4x2 A8R8G8B8 image with
    // three levels takes 32, 8 and 4 bytes, starting at offsets 128, 160 and 168.
    for (int face = 0; face < image.faceCount; ++face) {
        for (int level = 0; level < image.levelCount; ++level) {
            const int levelWidth = gfx::MipExtent(image.width, level);
            const int levelHeight = gfx::MipExtent(image.height, level);
            const int levelDepth = gfx::MipExtent(image.depth, level);
            // Checked before anything is allocated: a header may promise
            // gigabytes that a short file does not hold.
            const std::uint64_t needed = LevelByteCount(format, levelWidth, levelHeight, levelDepth);
            // `at` starts within the file and moves on only by levels that passed this test, so
            // the unsigned subtraction does not wrap.
            if (needed > bytes.size() - at) {
                return fail(
                    fmt::format("the file ends at {} bytes inside level {} of face {}, which needs {} bytes "
                                "from offset {}",
                                bytes.size(), level, face, needed, at));
            }
            ImageLevel l = MakeLevel(format, levelWidth, levelHeight, levelDepth);
            std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), l.bytes.size(), l.bytes.begin());
            at += l.bytes.size();
            image.levels.push_back(std::move(l));
        }
    }
    // Bytes left after the last level are ignored.
    out = std::move(image);
    return true;
}

// Does not check that the levels agree with the counts and sizes in the image; WriteDds compares
// the number of levels before calling it.
std::vector<std::uint8_t> EncodeDds(const Image& image) {
    std::size_t total = kHeaderEnd;
    for (const ImageLevel& level : image.levels) {
        total += level.bytes.size();
    }
    // The zero fill gives every header field not written below the value 0.
    std::vector<std::uint8_t> out(total, 0);
    WriteU32(out, 0, kMagic);
    WriteU32(out, 4, 124);
    std::uint32_t flags = kFlagCaps | kFlagHeight | kFlagWidth | kFlagPixelFormat;
    // A single level leaves the bit off, and the decoder then assumes one level.
    if (image.levelCount > 1) {
        flags |= kFlagMipCount;
    }
    if (image.type == gfx::TextureType::Volume) {
        flags |= kFlagDepth;
    }
    WriteU32(out, 8, flags);
    WriteU32(out, 12, static_cast<std::uint32_t>(image.height));
    WriteU32(out, 16, static_cast<std::uint32_t>(image.width));
    WriteU32(out, 20, static_cast<std::uint32_t>(gfx::RowPitch(image.format, image.width)));
    WriteU32(out, 24, static_cast<std::uint32_t>(image.depth));
    WriteU32(out, 28, static_cast<std::uint32_t>(image.levelCount));
    WriteU32(out, 76, 32);
    if (IsFourCcFormat(image.format)) {
        WriteU32(out, 80, kPixelFourCc);
        // The enumerator's value is itself the code; bit count and masks stay zero.
        WriteU32(out, 84, static_cast<std::uint32_t>(image.format));
    } else {
        for (const MaskedFormat& m : kMaskedFormats) {
            if (m.format == image.format) {
                // Adds the alpha-pixels bit where the layout has an alpha mask: A1R5G5B5 gets
                // 0x41, X1R5G5B5 0x40. A8 keeps plain 0x2, since its flag already states alpha.
                WriteU32(out, 80, m.flags | (m.a != 0 && m.flags != kPixelAlpha ? kPixelAlphaPixels : 0u));
                WriteU32(out, 88, m.bits);
                WriteU32(out, 92, m.r);
                WriteU32(out, 96, m.g);
                WriteU32(out, 100, m.b);
                WriteU32(out, 104, m.a);
            }
        }
    }
    std::uint32_t caps = kCapsTexture;
    std::uint32_t caps2 = 0;
    if (image.levelCount > 1) {
        caps |= kCapsComplex | kCapsMipmap;
    }
    if (image.type == gfx::TextureType::Cube) {
        caps |= kCapsComplex;
        // The decoder refuses a cube that lacks any of the face bits.
        caps2 = kCaps2Cube | kCaps2AllFaces;
    } else if (image.type == gfx::TextureType::Volume) {
        caps |= kCapsComplex;
        caps2 = kCaps2Volume;
    }
    WriteU32(out, 108, caps);
    WriteU32(out, 112, caps2);
    std::size_t at = kHeaderEnd;
    for (const ImageLevel& level : image.levels) {
        std::copy(level.bytes.begin(), level.bytes.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
        at += level.bytes.size();
    }
    return out;
}

}  // namespace platform::image
