#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "cmake/FuzzCheck.h"
#include "engine/project/SceneFile/SceneFile.h"

using wc_fuzz::Require;

// Feeds arbitrary bytes to the scene project reader: a refusal names the
// file; a file it reads has its scenes and their blocks within their
// capacities, and the writer stores it again in no more bytes than it was
// read from.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    std::string error;
    const auto file = Tamber::Project::ReadSceneFile(bytes, "fuzz.ttl", error);
    if (!file) {
        Require(error.find("fuzz.ttl") != std::string::npos);
        return 0;
    }
    Require(file->scenes.size() <= static_cast<std::size_t>(Tamber::Project::Capacity::kScenes));
    Require(file->sceneBlocks.size() == file->scenes.size());
    std::vector<std::uint8_t> written;
    Require(Tamber::Project::WriteSceneFile(*file, written, error));
    Require(written.size() <= size);
    return 0;
}
