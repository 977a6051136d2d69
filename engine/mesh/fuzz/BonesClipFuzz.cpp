#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "cmake/FuzzCheck.h"
#include "engine/mesh/BonesAnimation/BonesClip.h"

using wc_fuzz::Require;
namespace mesh = Tamber::Mesh;

// Feeds arbitrary bytes to the clip reader: a clip it reads has a channel and
// reads back unchanged once written.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    mesh::tbBonesClipData clip;
    std::string error;
    if (!mesh::ReadClipFile(std::span<const std::uint8_t>(data, size), clip, error)) {
        Require(!error.empty());
        Require(clip.channels.empty());
        return 0;
    }
    Require(!clip.channels.empty());
    const std::vector<std::uint8_t> written = mesh::WriteClipFile(clip);
    mesh::tbBonesClipData again;
    Require(mesh::ReadClipFile(written, again, error));
    Require(mesh::WriteClipFile(again) == written);
    return 0;
}
