#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/mesh/StaticMeshData/PartFile.h"
#include "engine/mesh/StaticMeshData/StaticMeshBuild.h"
#include "platform/gfx_testing/RawGlBaseline.h"
#include "platform/math/Types.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"

namespace bench {

// The raw-GL baseline over the data set's unit box, its vertices built from
// the part file as the static mesh data builds them; null, with the
// benchmark skipped and told why, when the box or the baseline cannot be made.
inline std::unique_ptr<platform::gfx::testing::RawGlBaseline> UnitBoxRawBaseline(benchmark::State& state) {
    namespace os = platform::os;
    std::string error;
    const os::PathResult path = os::ResolveDataPath(L"Models/BoxUnit.stm");
    const auto bytes = path.ok ? os::ReadWholeFile(path.path, error) : std::nullopt;
    Tamber::Mesh::tbPartGeometry box;
    if (!bytes || !Tamber::Mesh::ReadPartFile(*bytes, box, error)) {
        state.SkipWithError(("no unit box: " + path.error + error).c_str());
        return nullptr;
    }
    platform::math::Box bounds{{1e6f, 1e6f, 1e6f}, {-1e6f, -1e6f, -1e6f}};
    platform::math::Box partBox;
    Tamber::Mesh::RecentrePart(box, partBox, bounds);
    Tamber::Mesh::ComputeNormalsAndFrames(box);
    const Tamber::Mesh::tbPartGeometry* parts[] = {&box};
    const std::vector<Tamber::Mesh::tbStaticMeshVertex> filled = Tamber::Mesh::FillCopies(parts, 1);
    std::vector<std::uint8_t> vertices(filled.size() * sizeof(Tamber::Mesh::tbStaticMeshVertex));
    std::memcpy(vertices.data(), filled.data(), vertices.size());
    auto baseline = platform::gfx::testing::RawGlBaseline::Create(vertices, box.indices, error);
    if (baseline == nullptr) {
        state.SkipWithError(error.c_str());
    }
    return baseline;
}

}  // namespace bench
