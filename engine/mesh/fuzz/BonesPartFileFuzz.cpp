#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "cmake/FuzzCheck.h"
#include "engine/mesh/BonesMeshData/BonesPartFile.h"

using wc_fuzz::Require;
namespace mesh = Tamber::Mesh;

// Feeds arbitrary bytes to the skinned part reader: what it reads indexes
// only its own vertices and bones, and reads back unchanged once written.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    mesh::tbBonesPartFile part;
    std::string error;
    if (!mesh::ReadBonesPartFile(std::span<const std::uint8_t>(data, size), part, error)) {
        Require(!error.empty());
        Require(part.vertices.empty() && part.bones.empty());
        return 0;
    }
    for (const std::uint16_t index : part.indices) {
        Require(index < part.vertices.size());
    }
    Require(part.boneMap.size() == part.bones.size());
    for (const std::int32_t entry : part.boneMap) {
        Require(entry >= -1 && entry < static_cast<std::int32_t>(part.bones.size()));
    }
    const std::vector<std::uint8_t> written = mesh::WriteBonesPartFile(part);
    mesh::tbBonesPartFile again;
    Require(mesh::ReadBonesPartFile(written, again, error));
    Require(mesh::WriteBonesPartFile(again) == written);
    return 0;
}
