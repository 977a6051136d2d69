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

// Feeds arbitrary bytes to the DDS reader: a refusal names the file, and an
// image it reads has every level its counts promise, each as large as its
// pitches say, which is read to the last byte.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::image::Image image;
    std::string error;
    if (!platform::image::DecodeDds(std::span<const std::uint8_t>(data, size), "fuzz.dds", image, error)) {
        Require(error.find("fuzz.dds") != std::string::npos);
        return 0;
    }
    Require(image.levelCount >= 1 && image.faceCount >= 1);
    Require(image.levels.size() == static_cast<std::size_t>(image.levelCount) * image.faceCount);
    std::uint8_t sum = 0;
    for (const platform::image::ImageLevel& level : image.levels) {
        Require(level.width >= 1 && level.height >= 1 && level.depth >= 1);
        Require(level.bytes.size() >= static_cast<std::size_t>(level.slicePitch) * level.depth);
        for (const std::uint8_t byte : level.bytes) {
            sum ^= byte;
        }
    }
    g_sink = sum;
    return 0;
}
