/*
 * Converts part geometry to and from the bytes of a part file. ReadPartFile checks the header and
 * the exact size before it allocates, then decodes into a local geometry that is moved to the
 * caller only on success. WritePartFile writes the same fields in the same order. Both go through
 * VertexFloat, so the order of the vertex fields is set in one place.
 */
#include "engine/mesh/StaticMeshData/PartFile.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/os/LittleEndian.h"

namespace Tamber::Mesh {
namespace {

// Fifteen floats of four bytes make the 60 bytes of kPartFileVertexSize. The two must change
// together, or the size check no longer covers what the read loop consumes.
constexpr int kFloatsPerVertex = 15;

// Maps a float's place in the file to its field: 0 to 3 position, 4 to 6 normal, 7 and 8 texture
// coordinates, 9 to 11 tangent, 12 to 14 binormal. The caller keeps the index within 0 to 14.
float* VertexFloat(tbStaticMeshVertex& vertex, int index) {
    float* fields[kFloatsPerVertex] = {
        &vertex.position.x, &vertex.position.y, &vertex.position.z, &vertex.position.w, &vertex.normal.x,
        &vertex.normal.y,   &vertex.normal.z,   &vertex.uv.x,       &vertex.uv.y,       &vertex.tangent.x,
        &vertex.tangent.y,  &vertex.tangent.z,  &vertex.binormal.x, &vertex.binormal.y, &vertex.binormal.z};
    return fields[index];
}

}  // namespace

bool ReadPartFile(std::span<const std::uint8_t> bytes, tbPartGeometry& out, std::string& error) {
    if (bytes.size() < kPartFileHeaderSize) {
        error = fmt::format("offset 0: {} bytes, shorter than the 8-byte header", bytes.size());
        return false;
    }
    // Taken as signed, so a count with its top bit set turns negative and is refused below.
    const auto vertexCount = static_cast<std::int32_t>(platform::os::GetU32(bytes.data()));
    const auto faceCount = static_cast<std::int32_t>(platform::os::GetU32(bytes.data() + 4));
    if (vertexCount < 0 || vertexCount > kMaxIndexedVertices) {
        error = fmt::format("offset 0: vertex count {} outside 0 to {}", vertexCount, kMaxIndexedVertices);
        return false;
    }
    if (faceCount < 0) {
        error = fmt::format("offset 4: negative face count {}", faceCount);
        return false;
    }
    const std::size_t remaining = bytes.size() - kPartFileHeaderSize;
    // The counts are widened before they are multiplied. Four vertices and two faces need 4 x 60 +
    // 2 x 6 = 252 bytes after the header, a file of 260 bytes.
    const std::size_t vertexBytes = static_cast<std::size_t>(vertexCount) * kPartFileVertexSize;
    const std::size_t indexBytes = static_cast<std::size_t>(faceCount) * 6;
    // An exact match lets the loops below read without further bounds checks and ties the size of
    // the allocations to the size of the file.
    if (remaining != vertexBytes + indexBytes) {
        error = fmt::format("offset 8: {} vertices and {} faces need {} bytes, the file has {}", vertexCount,
                            faceCount, vertexBytes + indexBytes, remaining);
        return false;
    }

    tbPartGeometry geometry;
    geometry.vertices.resize(static_cast<std::size_t>(vertexCount));
    std::size_t offset = kPartFileHeaderSize;
    for (tbStaticMeshVertex& vertex : geometry.vertices) {
        for (int field = 0; field < kFloatsPerVertex; ++field) {
            const float value = platform::os::GetFloat(bytes.data() + offset);
            if (!std::isfinite(value)) {
                error = fmt::format("offset {}: a number that is not finite", offset);
                return false;
            }
            *VertexFloat(vertex, field) = value;
            offset += 4;
        }
    }
    geometry.indices.resize(static_cast<std::size_t>(faceCount) * 3);
    for (std::uint16_t& index : geometry.indices) {
        index = platform::os::GetU16(bytes.data() + offset);
        // With no vertices every index fails here, so a file that has faces but no vertices is
        // refused.
        if (index >= vertexCount) {
            error = fmt::format("offset {}: index {} past the {} vertices", offset, index, vertexCount);
            return false;
        }
        offset += 2;
    }
    out = std::move(geometry);
    return true;
}

std::vector<std::uint8_t> WritePartFile(const tbPartGeometry& geometry) {
    std::vector<std::uint8_t> bytes(kPartFileHeaderSize + geometry.vertices.size() * kPartFileVertexSize +
                                    geometry.indices.size() * 2);
    platform::os::PutU32(bytes.data(), static_cast<std::uint32_t>(geometry.vertices.size()));
    // The index count must be a multiple of three. Seven indices would record two faces but write
    // 14 index bytes, and ReadPartFile would refuse the size.
    platform::os::PutU32(bytes.data() + 4, static_cast<std::uint32_t>(geometry.indices.size() / 3));
    std::size_t offset = kPartFileHeaderSize;
    // Copied by value because VertexFloat hands out a pointer to a mutable field and cannot take a
    // const vertex.
    for (tbStaticMeshVertex vertex : geometry.vertices) {
        for (int field = 0; field < kFloatsPerVertex; ++field) {
            platform::os::PutFloat(bytes.data() + offset, *VertexFloat(vertex, field));
            offset += 4;
        }
    }
    for (std::uint16_t index : geometry.indices) {
        platform::os::PutU16(bytes.data() + offset, index);
        offset += 2;
    }
    return bytes;
}

}  // namespace Tamber::Mesh
