/*
 * Reads an image file held in memory into an Image, and writes pixels or whole images to disk.
 * Reading goes by the first bytes: DDS has its own decoder, certain other formats are turned away
 * by signature, and the rest goes to stb_image, whose reading of the header is checked against
 * limits before it decodes any texels. Writing checks the counts, encodes in memory and passes the
 * finished bytes to one atomic save, so a failed encoding never touches the file on disk.
 */
#include "platform/image/ImageFiles.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <memory>

#include "platform/os/Files.h"

namespace platform::image {

namespace {

// The same limit per side as the DDS decoder applies.
constexpr int kLargestSide = 16384;
// The densest any of these files packs texels: deflate's largest ratio
// (1032 to 1) over texels of one bit each.
constexpr std::size_t kMostTexelsPerByte = std::size_t{1032} * 8;

// stb_image allocates the pixels itself, so they must go back through its own free function and
// not through delete.
struct StbFree {
    void operator()(stbi_uc* p) const { stbi_image_free(p); }
};

// Callback for stb's writers, which may deliver a file in many pieces; `context` is the vector
// that collects them, so each piece is added at the end.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// 0xAARRGGBB words to R, G, B, A bytes as stb writes them.
std::vector<std::uint8_t> ToRgba(std::span<const std::uint32_t> argb) {
    // Takes the channels out by shifts, so the result does not depend on the machine's byte order:
    // 0x80102030 becomes the bytes 10 20 30 80 in hexadecimal.
    std::vector<std::uint8_t> rgba(argb.size() * 4);
    for (std::size_t i = 0; i < argb.size(); ++i) {
        rgba[4 * i] = static_cast<std::uint8_t>(argb[i] >> 16);
        rgba[4 * i + 1] = static_cast<std::uint8_t>(argb[i] >> 8);
        rgba[4 * i + 2] = static_cast<std::uint8_t>(argb[i]);
        rgba[4 * i + 3] = static_cast<std::uint8_t>(argb[i] >> 24);
    }
    return rgba;
}

// The stb writers get a bare pointer and read width * height pixels from it, so a count that
// disagrees must be stopped here. Sides below 1 are refused first, before the casts could turn a
// negative one into a huge number.
bool CheckPixels(const std::filesystem::path& path, int width, int height, std::size_t count,
                 std::string& error) {
    if (width < 1 || height < 1 ||
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) != count) {
        error =
            fmt::format("{}: {}x{} pixels do not match the {} given", path.string(), width, height, count);
        return false;
    }
    return true;
}

bool Save(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
    return os::WriteFileAtomically(path, bytes, error);
}

// The kind of image the decoder could read but the game does not: the
// decoder's readers of these formats are not hardened against hostile
// files (a 16-bit PNM short of its texels reads past the buffer). Empty
// for the formats read (TGA has no signature to tell).
std::string_view UnreadFormat(std::span<const std::uint8_t> bytes) {
    // The length is compared first, so a file shorter than the signature is never read past its
    // end.
    auto starts = [&](std::initializer_list<std::uint8_t> signature) {
        return bytes.size() >= signature.size() &&
               std::equal(signature.begin(), signature.end(), bytes.begin());
    };
    // "P1" to "P7": a letter and a digit that varies, hence no fixed signature.
    if (bytes.size() >= 2 && bytes[0] == 'P' && bytes[1] >= '1' && bytes[1] <= '7') {
        return "PNM";
    }
    if (starts({0xFF, 0xD8})) {
        return "JPEG";
    }
    if (starts({'G', 'I', 'F', '8'})) {
        return "GIF";
    }
    if (starts({'8', 'B', 'P', 'S'})) {
        return "PSD";
    }
    if (starts({'#', '?'})) {
        return "Radiance HDR";
    }
    if (starts({0x53, 0x80, 0xF6, 0x34})) {
        return "Softimage PIC";
    }
    return {};
}

}  // namespace

// Fills `out` only on success; otherwise `error` tells why and `out` stays unchanged.
bool DecodeImage(std::span<const std::uint8_t> bytes, std::string_view name, Image& out, std::string& error) {
    if (bytes.size() >= 4 && bytes[0] == 'D' && bytes[1] == 'D' && bytes[2] == 'S' && bytes[3] == ' ') {
        return DecodeDds(bytes, name, out, error);
    }
    // stb_image takes the length as an int, so a larger file could not be passed on.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = fmt::format("{}: the file is empty or too large", name);
        return false;
    }
    if (const std::string_view kind = UnreadFormat(bytes); !kind.empty()) {
        error = fmt::format("{}: a {} image, not a TGA, BMP, PNG or DDS image", name, kind);
        return false;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    const int size = static_cast<int>(bytes.size());
    // stb_image keeps only its latest failure reason, so this must be called straight after the
    // stb call that failed.
    auto unreadable = [&] {
        error =
            fmt::format("{}: not a readable TGA, BMP, PNG or DDS image ({})", name, stbi_failure_reason());
        return false;
    };
    // The header's size is checked before the decoder allocates for it: a
    // short file stating a large image is read as zeros past its end.
    if (stbi_info_from_memory(bytes.data(), size, &width, &height, &channels) == 0) {
        return unreadable();
    }
    // A bare header can read as a 0x0 image; a texture needs one texel.
    if (width < 1 || height < 1) {
        error = fmt::format("{}: the image is {}x{}, it has no texels", name, width, height);
        return false;
    }
    if (width > kLargestSide || height > kLargestSide) {
        error = fmt::format("{}: the image is {}x{}, larger than a texture can be", name, width, height);
        return false;
    }
    const std::size_t texels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // A 100-byte file may state at most 100 * 8256 = 825600 texels, so one claiming 1000x1000 is
    // refused.
    if (texels > kMostTexelsPerByte * bytes.size()) {
        error = fmt::format("{}: the image states {}x{} texels, more than its {} bytes can hold", name, width,
                            height, bytes.size());
        return false;
    }
    // The 4 asks for four bytes per texel whatever the file holds, while `channels` still reports
    // the file's own count, which the choice of format below needs.
    std::unique_ptr<stbi_uc, StbFree> pixels(
        stbi_load_from_memory(bytes.data(), size, &width, &height, &channels, 4));
    if (pixels == nullptr) {
        return unreadable();
    }
    Image image;
    // Files without alpha become X8R8G8B8, as the original loader chose.
    image.format = channels == 2 || channels == 4 ? gfx::Format::A8R8G8B8 : gfx::Format::X8R8G8B8;
    image.width = width;
    image.height = height;
    image.levelCount = 1;
    ImageLevel level = MakeLevel(image.format, width, height, 1);
    const stbi_uc* rgba = pixels.get();
    // Swaps red and blue, because the Direct3D layout keeps a texel as B, G, R, A in memory.
    // Opaque red goes from FF 00 00 FF to 00 00 FF FF.
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) {
        level.bytes[4 * i] = rgba[4 * i + 2];
        level.bytes[4 * i + 1] = rgba[4 * i + 1];
        level.bytes[4 * i + 2] = rgba[4 * i];
        level.bytes[4 * i + 3] = rgba[4 * i + 3];
    }
    image.levels.push_back(std::move(level));
    out = std::move(image);
    return true;
}

// Expects rows from the top, one 0xAARRGGBB word per pixel without padding.
bool WriteTga(const std::filesystem::path& path, int width, int height, std::span<const std::uint32_t> argb,
              std::string& error) {
    if (!CheckPixels(path, width, height, argb.size(), error)) {
        return false;
    }
    const std::vector<std::uint8_t> rgba = ToRgba(argb);
    std::vector<std::uint8_t> file;
    if (stbi_write_tga_to_func(AppendBytes, &file, width, height, 4, rgba.data()) == 0) {
        error = fmt::format("{}: the TGA image could not be encoded", path.string());
        return false;
    }
    return Save(path, file, error);
}

bool WritePng(const std::filesystem::path& path, int width, int height, std::span<const std::uint32_t> argb,
              std::string& error) {
    if (!CheckPixels(path, width, height, argb.size(), error)) {
        return false;
    }
    const std::vector<std::uint8_t> rgba = ToRgba(argb);
    std::vector<std::uint8_t> file;
    // The last argument is the distance between rows in bytes; ToRgba packs them tightly, so it is
    // four times the width.
    if (stbi_write_png_to_func(AppendBytes, &file, width, height, 4, rgba.data(), width * 4) == 0) {
        error = fmt::format("{}: the PNG image could not be encoded", path.string());
        return false;
    }
    return Save(path, file, error);
}

bool WriteDds(const std::filesystem::path& path, const Image& image, std::string& error) {
    // The encoder states levelCount in the header but appends whatever levels there are, so the
    // two must agree: a cube with 3 levels needs 18 entries. The test for empty is separate
    // because a levelCount of 0 would match an empty list.
    if (image.levels.empty() || image.levels.size() != static_cast<std::size_t>(image.levelCount) *
                                                           static_cast<std::size_t>(image.faceCount)) {
        error = fmt::format("{}: the image has no levels to write", path.string());
        return false;
    }
    return Save(path, EncodeDds(image), error);
}

}  // namespace platform::image
