#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/mesh/StaticMeshData/StaticMeshVertex.h"

namespace Tamber::Mesh {

// The geometry of one static part: vertices in the 60-byte layout and three
// 16-bit indices per triangle.
struct tbPartGeometry {
    std::vector<tbStaticMeshVertex> vertices;
    std::vector<std::uint16_t> indices;
};

// The part file (".stm"), little-endian: int32 vertex count V, int32 face
// count F, V vertices of fifteen floats (the 60-byte layout), then 3 x F
// unsigned 16-bit indices.
inline constexpr std::size_t kPartFileHeaderSize = 8;
inline constexpr std::size_t kPartFileVertexSize = 60;

// Reads a whole part file. The file is untrusted: the counts must be
// non-negative, at most kMaxIndexedVertices vertices, the bytes exactly what
// the counts say, every number finite and every index below V. On failure
// returns false, leaves `out` untouched and sets `error` to what is wrong and
// at which offset.
bool ReadPartFile(std::span<const std::uint8_t> bytes, tbPartGeometry& out, std::string& error);

// The bytes of a part file holding `geometry` (the tool's writer and the
// tests'); the inverse of ReadPartFile.
std::vector<std::uint8_t> WritePartFile(const tbPartGeometry& geometry);

}  // namespace Tamber::Mesh
