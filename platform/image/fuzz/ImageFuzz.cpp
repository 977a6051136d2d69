#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "cmake/FuzzCheck.h"
#include "platform/image/ImageFiles.h"

using wc_fuzz::Require;

namespace {

volatile std::uint8_t g_sink = 0;

}  // namespace

// Feeds arbitrary bytes to the image reader as a texture or a terrain map
// would reach it: a refusal names the file, and an image it reads is one
// level of as many 32-bit texels as its size says, read to the last byte.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    if (size >= 4 && data[0] == 'D' && data[1] == 'D' && data[2] == 'S' && data[3] == ' ') {
        return 0;  // fuzz_dds covers those
    }
    platform::image::Image image;
    std::string error;
    if (!platform::image::DecodeImage(bytes, "fuzz.tga", image, error)) {
        Require(error.find("fuzz.tga") != std::string::npos);
        return 0;
    }
    Require(image.width >= 1 && image.height >= 1);
    Require(image.levelCount == 1 && image.levels.size() == 1);
    const platform::image::ImageLevel& level = image.levels.front();
    Require(level.width == image.width && level.height == image.height);
    Require(level.bytes.size() >= static_cast<std::size_t>(image.width) * image.height * 4);
    std::uint8_t sum = 0;
    for (const std::uint8_t byte : level.bytes) {
        sum ^= byte;
    }
    g_sink = sum;
    return 0;
}
