#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/gfx/Device.h"
#include "platform/image/Image.h"

// Textures from files and memory, and surface dumps: what the engine asked of
// D3DX. Nothing here logs or reports fatally; failures return null / false
// with `error` naming the file and the fault, and callers choose the tier.

namespace platform::image {

// What a file held, as D3DX's image information told it.
struct TextureInfo {
    gfx::TextureType type = gfx::TextureType::Texture2D;
    gfx::Format format = gfx::Format::Unknown;
    int width = 0;
    int height = 0;
    int depth = 1;
    int levels = 0;  // levels of the created texture
};

// Creates a texture of the image's type from a decoded image. With
// `fullMipChain` a file with a single level gets the rest of its chain
// generated (not for compressed formats, which keep what they have).
std::unique_ptr<gfx::Texture> CreateTextureFromImage(gfx::Device& device, const Image& image,
                                                     bool fullMipChain, std::string& error);

// Decodes and creates in one step; `info` (may be null) receives what was made.
std::unique_ptr<gfx::Texture> LoadTextureFromMemory(gfx::Device& device, std::span<const std::uint8_t> bytes,
                                                    std::string_view name, TextureInfo* info,
                                                    std::string& error);

// The same from a data file (resolved by platform::os::ResolveDataPath).
std::unique_ptr<gfx::Texture> LoadTextureFile(gfx::Device& device, std::wstring_view dataName,
                                              TextureInfo* info, std::string& error);

// A volume texture of `depth` slices from a data file: a volume DDS as it
// is, or a 2-D image repeated in every slice. One level.
std::unique_ptr<gfx::Texture> LoadVolumeTextureFile(gfx::Device& device, std::wstring_view dataName,
                                                    int depth, TextureInfo* info, std::string& error);

enum class FileFormat { Dds, Tga, Png };

// Saves a colour surface as it is now (read back from the device) to a file
// outside the data set, e.g. a debug dump in the working folder. DDS keeps
// float formats; TGA and PNG store 8-bit ARGB.
bool SaveSurfaceToFile(gfx::Device& device, gfx::Surface& surface, const std::filesystem::path& path,
                       FileFormat format, std::string& error);

// Saves level 0 of a texture (every slice of a volume, every face of a cube)
// as a DDS file, read through a lock.
bool SaveTextureToDds(gfx::Texture& texture, const std::filesystem::path& path, std::string& error);

}  // namespace platform::image
