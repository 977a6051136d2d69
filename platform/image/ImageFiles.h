#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image/Image.h"

// Reading and writing image files. Input is untrusted: every size and count
// is checked against the bytes present, and a bad file fails whole with a
// message naming the file and what is wrong; `out` is then left as it was.

namespace platform::image {

// Decodes a DDS (by its magic "DDS "), TGA, BMP or PNG file. DDS keeps its
// format (DXT1/3/5, 8-bit RGB(A)/luminance/alpha, 16-bit, float formats),
// mip chain, cube faces and volume slices; the others become A8R8G8B8 with
// one level. `name` is used in messages only.
bool DecodeImage(std::span<const std::uint8_t> bytes, std::string_view name, Image& out, std::string& error);
bool DecodeDds(std::span<const std::uint8_t> bytes, std::string_view name, Image& out, std::string& error);

// Encodes an image as a DDS file (any format the reader reads, with its
// levels, faces and slices).
std::vector<std::uint8_t> EncodeDds(const Image& image);

// Writes 0xAARRGGBB pixels (rows from the top) as a 32-bit TGA or PNG, and an
// Image as DDS; through a temporary file renamed over `path`. False with
// `error` naming the file on failure.
bool WriteTga(const std::filesystem::path& path, int width, int height, std::span<const std::uint32_t> argb,
              std::string& error);
bool WritePng(const std::filesystem::path& path, int width, int height, std::span<const std::uint32_t> argb,
              std::string& error);
bool WriteDds(const std::filesystem::path& path, const Image& image, std::string& error);

}  // namespace platform::image
