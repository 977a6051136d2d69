/*
 * Turns encoded images into device textures, and surfaces and textures back into files. A load
 * resolves and reads a data name, decodes the bytes into an Image, creates a matching texture and
 * uploads every face and level the image holds; a 2-D image asked for as a volume takes its own
 * route and is repeated per slice. A save runs the other way: pixels come from a read-back or a
 * lock, are packed into an Image or colour array, and go to the writers. No state is kept here
 * between calls, so each result depends on the arguments, the device and the files.
 */
#include "platform/image/TextureFiles.h"

#include <fmt/format.h>

#include <cstring>

#include "platform/image/ImageFiles.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"
#include "platform/os/Text.h"

namespace platform::image {

namespace {

using gfx::CubeFace;

// Reads the created texture rather than the decoded image, so `levels` includes generated ones: a
// 2x2 TGA with one level reports 2.
void Describe(const gfx::Texture& texture, TextureInfo* info) {
    if (info != nullptr) {
        *info = TextureInfo{texture.Type(),   texture.TextureFormat(), texture.Width(),
                            texture.Height(), texture.Depth(),         texture.Levels()};
    }
}

// Resolution and reading can each fail; both give an empty optional with the reason in `error`,
// which callers pass on unchanged.
std::optional<std::vector<std::uint8_t>> ReadDataFile(std::wstring_view dataName, std::string& error) {
    const os::PathResult resolved = os::ResolveDataPath(dataName);
    if (!resolved.ok) {
        error = resolved.error;
        return std::nullopt;
    }
    return os::ReadWholeFile(resolved.path, error);
}

// Appends level 0 of one face to `image.levels`, so the caller has to visit the faces in order for
// the positions to match them.
bool ReadLevel(gfx::Texture& texture, int face, Image& image, std::string& error, const std::string& name) {
    const gfx::LockedRegion region = texture.Lock(0, static_cast<CubeFace>(face));
    if (region.bits == nullptr) {
        error = fmt::format("{}: the texture cannot be locked", name);
        return false;
    }
    ImageLevel level = MakeLevel(texture.TextureFormat(), texture.Width(), texture.Height(), texture.Depth());
    // Counts rows of memory, not texel lines: a DXT row holds 4x4 blocks, so a height of 8 gives 2
    // rows.
    const int rows = gfx::RowCount(texture.TextureFormat(), texture.Height());
    for (int z = 0; z < texture.Depth(); ++z) {
        for (int y = 0; y < rows; ++y) {
            // The locked memory and the packed level have pitches of their own, so each side
            // computes its own offset and only the packed row length is copied. For z = 1, y = 2
            // that is one slice pitch plus two row pitches on each side.
            std::memcpy(level.bytes.data() + static_cast<std::size_t>(z) * level.slicePitch +
                            static_cast<std::size_t>(y) * level.rowPitch,
                        static_cast<const std::uint8_t*>(region.bits) +
                            static_cast<std::size_t>(z) * region.slicePitch +
                            static_cast<std::size_t>(y) * region.rowPitch,
                        level.rowPitch);
        }
    }
    texture.Unlock();
    image.levels.push_back(std::move(level));
    return true;
}

}  // namespace

std::unique_ptr<gfx::Texture> CreateTextureFromImage(gfx::Device& device, const Image& image,
                                                     bool fullMipChain, std::string& error) {
    // Checked before the upload loop indexes the levels: a cube with 2 levels needs 12 entries.
    // The separate test for `levelCount` is needed because 0 levels times any face count would
    // match an empty list.
    if (image.levels.size() != static_cast<std::size_t>(image.levelCount) * image.faceCount ||
        image.levelCount < 1) {
        error = "the image has no complete set of levels";
        return nullptr;
    }
    // An image that brings more than one level keeps exactly those; only a lone level of an
    // uncompressed 2-D or cube image is extended.
    const bool generate = fullMipChain && image.levelCount == 1 &&
                          !gfx::DescribeFormat(image.format).compressed &&
                          image.type != gfx::TextureType::Volume;
    // A count of 0 asks the device for the full chain down to 1x1.
    const int levels = generate ? 0 : image.levelCount;
    std::unique_ptr<gfx::Texture> texture;
    switch (image.type) {
        case gfx::TextureType::Texture2D:
            texture =
                device.CreateTexture(image.width, image.height, levels, image.format, gfx::Usage::Default);
            break;
        case gfx::TextureType::Cube:
            // Cube faces are square, so the width alone gives the edge length.
            texture = device.CreateCubeTexture(image.width, levels, image.format, gfx::Usage::Default);
            break;
        case gfx::TextureType::Volume:
            texture =
                device.CreateVolumeTexture(image.width, image.height, image.depth, levels, image.format);
            break;
    }
    if (texture == nullptr) {
        error = fmt::format("the device cannot make a {}x{}x{} texture of format {}", image.width,
                            image.height, image.depth, static_cast<std::uint32_t>(image.format));
        return nullptr;
    }
    // Only levels present in the image are uploaded. A failure drops the half-filled texture
    // through its unique_ptr.
    for (int face = 0; face < image.faceCount; ++face) {
        for (int level = 0; level < image.levelCount; ++level) {
            const ImageLevel& l = image.At(face, level);
            if (!texture->Upload(level, static_cast<CubeFace>(face), l.bytes.data(), l.rowPitch,
                                 l.slicePitch)) {
                error = fmt::format("level {} of face {} does not fit the texture", level, face);
                return nullptr;
            }
        }
    }
    // Has to follow the upload, since the smaller levels are computed from level 0. A 1x1 texture
    // has no further level to fill.
    if (generate && texture->Levels() > 1) {
        texture->GenerateMipLevels();
    }
    return texture;
}

std::unique_ptr<gfx::Texture> LoadTextureFromMemory(gfx::Device& device, std::span<const std::uint8_t> bytes,
                                                    std::string_view name, TextureInfo* info,
                                                    std::string& error) {
    Image image;
    if (!DecodeImage(bytes, name, image, error)) {
        return nullptr;
    }
    auto texture = CreateTextureFromImage(device, image, true, error);
    if (texture == nullptr) {
        // Creation errors carry no file name, so it is added here; decoding errors already name
        // the file. The new string is complete before it replaces `error`, so using `error` as an
        // argument is fine.
        error = fmt::format("{}: {}", name, error);
        return nullptr;
    }
    Describe(*texture, info);
    return texture;
}

std::unique_ptr<gfx::Texture> LoadTextureFile(gfx::Device& device, std::wstring_view dataName,
                                              TextureInfo* info, std::string& error) {
    const auto bytes = ReadDataFile(dataName, error);
    if (!bytes) {
        return nullptr;
    }
    return LoadTextureFromMemory(device, *bytes, os::ToUtf8(dataName), info, error);
}

// A volume file goes through CreateTextureFromImage; a 2-D image is copied into each slice of a
// new one-level volume.
std::unique_ptr<gfx::Texture> LoadVolumeTextureFile(gfx::Device& device, std::wstring_view dataName,
                                                    int depth, TextureInfo* info, std::string& error) {
    const std::string name = os::ToUtf8(dataName);
    const auto bytes = ReadDataFile(dataName, error);
    if (!bytes) {
        return nullptr;
    }
    Image image;
    if (!DecodeImage(*bytes, name, image, error)) {
        return nullptr;
    }
    // The file's own slice count wins here and `depth` is not consulted, not even for its range.
    if (image.type == gfx::TextureType::Volume) {
        auto texture = CreateTextureFromImage(device, image, false, error);
        if (texture != nullptr) {
            Describe(*texture, info);
        }
        return texture;
    }
    // Cube images are refused, and the limit on `depth` also bounds the buffer built below.
    if (image.type != gfx::TextureType::Texture2D || depth < 1 || depth > 2048) {
        error = fmt::format("{}: cannot make a volume of {} slices from it", name, depth);
        return nullptr;
    }
    auto texture = device.CreateVolumeTexture(image.width, image.height, depth, 1, image.format);
    if (texture == nullptr) {
        error = fmt::format("{}: the device cannot make a {}x{}x{} volume texture", name, image.width,
                            image.height, depth);
        return nullptr;
    }
    const ImageLevel& slice = image.At(0, 0);
    // Upload takes one pointer with a slice pitch, so the copies lie back to back: 8 slices of a
    // 2x2 32-bit image make 8 * 16 = 128 bytes.
    std::vector<std::uint8_t> slices;
    for (int z = 0; z < depth; ++z) {
        slices.insert(slices.end(), slice.bytes.begin(), slice.bytes.end());
    }
    texture->Upload(0, CubeFace::PositiveX, slices.data(), slice.rowPitch, slice.slicePitch);
    Describe(*texture, info);
    return texture;
}

bool SaveSurfaceToFile(gfx::Device& device, gfx::Surface& surface, const std::filesystem::path& path,
                       FileFormat format, std::string& error) {
    const gfx::Rect all{0, 0, surface.Width(), surface.Height()};
    const gfx::FormatInfo info = gfx::DescribeFormat(surface.SurfaceFormat());
    // Matters for DDS output only; TGA and PNG take float surfaces through the 8-bit read-back
    // below.
    const bool floats =
        surface.SurfaceFormat() == gfx::Format::R16F || surface.SurfaceFormat() == gfx::Format::R32F ||
        surface.SurfaceFormat() == gfx::Format::G16R16F || surface.SurfaceFormat() == gfx::Format::G32R32F ||
        surface.SurfaceFormat() == gfx::Format::A16B16G16R16F ||
        surface.SurfaceFormat() == gfx::Format::A32B32G32R32F;
    if (!info.known || info.depth) {
        error = fmt::format("{}: only colour surfaces can be saved", path.string());
        return false;
    }
    if (format == FileFormat::Dds && floats) {
        // Float surfaces keep their values, as four floats a texel.
        std::vector<float> rgba;
        if (!device.ReadPixelsFloat(&surface, all, rgba)) {
            error = fmt::format("{}: the surface cannot be read back", path.string());
            return false;
        }
        Image image;
        // The file holds this format whichever float format the surface has, so a 64x64 R16F
        // surface is stored as 64 * 64 * 16 = 65536 bytes.
        image.format = gfx::Format::A32B32G32R32F;
        image.width = surface.Width();
        image.height = surface.Height();
        image.levelCount = 1;
        ImageLevel level = MakeLevel(image.format, image.width, image.height, 1);
        std::memcpy(level.bytes.data(), rgba.data(), level.bytes.size());
        image.levels.push_back(std::move(level));
        return WriteDds(path, image, error);
    }
    std::vector<gfx::Color32> pixels;
    if (!device.ReadPixels(&surface, all, pixels)) {
        error = fmt::format("{}: the surface cannot be read back", path.string());
        return false;
    }
    if (format == FileFormat::Tga) {
        return WriteTga(path, surface.Width(), surface.Height(), pixels, error);
    }
    if (format == FileFormat::Png) {
        return WritePng(path, surface.Width(), surface.Height(), pixels, error);
    }
    Image image;
    image.format = gfx::Format::A8R8G8B8;
    image.width = surface.Width();
    image.height = surface.Height();
    image.levelCount = 1;
    ImageLevel level = MakeLevel(image.format, image.width, image.height, 1);
    // A Color32 is 0xAARRGGBB, which on a little-endian machine lies in memory as B, G, R, A, the
    // layout of A8R8G8B8, so no conversion is needed.
    std::memcpy(level.bytes.data(), pixels.data(), level.bytes.size());
    image.levels.push_back(std::move(level));
    return WriteDds(path, image, error);
}

bool SaveTextureToDds(gfx::Texture& texture, const std::filesystem::path& path, std::string& error) {
    Image image;
    image.type = texture.Type();
    image.format = texture.TextureFormat();
    image.width = texture.Width();
    image.height = texture.Height();
    image.depth = texture.Depth();
    // Has to agree with the single ReadLevel call per face below: a cube ends up with 6 entries,
    // other types with 1.
    image.levelCount = 1;
    image.faceCount = texture.Type() == gfx::TextureType::Cube ? 6 : 1;
    for (int face = 0; face < image.faceCount; ++face) {
        if (!ReadLevel(texture, face, image, error, path.string())) {
            return false;
        }
    }
    return WriteDds(path, image, error);
}

}  // namespace platform::image
