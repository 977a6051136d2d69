#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "cmake/FuzzCheck.h"
#include "engine/mesh/StaticMeshData/PartFile.h"

using wc_fuzz::Require;

// Feeds arbitrary bytes to the .stm part reader: a part it reads indexes only
// its own vertices and is exactly the file it came from, written again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    Tamber::Mesh::tbPartGeometry part;
    std::string error;
    if (!Tamber::Mesh::ReadPartFile(bytes, part, error)) {
        Require(!error.empty());
        Require(part.vertices.empty() && part.indices.empty());
        return 0;
    }
    Require(part.indices.size() % 3 == 0);
    for (const std::uint16_t index : part.indices) {
        Require(index < part.vertices.size());
    }
    const std::vector<std::uint8_t> written = Tamber::Mesh::WritePartFile(part);
    Require(std::equal(written.begin(), written.end(), bytes.begin(), bytes.end()));
    return 0;
}
