/*
 * Checks the binary part file format by writing a small triangle, looking at single bytes and
 * reading it back. The refusal test then damages that same file in one way per case and expects
 * the reader to fail with a matching message. Every damaged file starts from Triangle except the
 * short header, so a change to that geometry shifts the sizes and offsets expected here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/mesh/StaticMeshData/PartFile.h"

namespace mesh_test {
namespace {

using Tamber::Mesh::tbPartGeometry;
using Tamber::Mesh::tbStaticMeshVertex;

// Positions and u differ from vertex to vertex, and w is 7, so a misplaced field shows up when the
// file is read back.
tbPartGeometry Triangle() {
    tbPartGeometry geometry;
    for (int i = 0; i < 3; ++i) {
        tbStaticMeshVertex vertex{};
        vertex.position = {static_cast<float>(i), 2.0f * static_cast<float>(i), -1.0f, 7.0f};
        vertex.uv = {0.25f * static_cast<float>(i), 0.5f};
        vertex.normal = {0.0f, 0.0f, -1.0f};
        geometry.vertices.push_back(vertex);
    }
    geometry.indices = {0, 1, 2};
    return geometry;
}

TEST(PartFileTest, WritesTheCountsThenFifteenFloatsPerVertexThenTheIndices) {
    const std::vector<std::uint8_t> bytes = Tamber::Mesh::WritePartFile(Triangle());
    // Two 4-byte counts, three vertices of 15 four-byte floats and three 2-byte indices make 8 +
    // 180 + 6 = 194 bytes.
    ASSERT_EQ(bytes.size(), 8u + 3u * 60u + 6u);
    EXPECT_EQ(bytes[0], 3);
    // The second count is of triangles, not indices: three indices give 1.
    EXPECT_EQ(bytes[4], 1);
    // The second vertex's x (1.0f) at offset 8 + 60, little-endian.
    EXPECT_EQ(bytes[68], 0x00);
    // 1.0f is 0x3F800000, stored as 00 00 80 3F.
    EXPECT_EQ(bytes[70], 0x80);
    EXPECT_EQ(bytes[71], 0x3F);
    // The last index (2) in the last two bytes.
    EXPECT_EQ(bytes[bytes.size() - 2], 2);
    EXPECT_EQ(bytes[bytes.size() - 1], 0);

    tbPartGeometry read;
    std::string error;
    ASSERT_TRUE(Tamber::Mesh::ReadPartFile(bytes, read, error)) << error;
    ASSERT_EQ(read.vertices.size(), 3u);
    EXPECT_EQ(read.vertices[2].position.y, 4.0f);
    EXPECT_EQ(read.vertices[2].position.w, 7.0f);
    EXPECT_EQ(read.vertices[1].uv.x, 0.25f);
    EXPECT_EQ(read.indices, (std::vector<std::uint16_t>{0, 1, 2}));
}

struct BadFile {
    const char* what;
    std::vector<std::uint8_t> (*make)();
    // Only a part of the error text, searched for within the whole message.
    const char* message;
};

std::vector<std::uint8_t> Truncated() {
    std::vector<std::uint8_t> bytes = Tamber::Mesh::WritePartFile(Triangle());
    bytes.pop_back();
    return bytes;
}
std::vector<std::uint8_t> TrailingByte() {
    std::vector<std::uint8_t> bytes = Tamber::Mesh::WritePartFile(Triangle());
    bytes.push_back(0);
    return bytes;
}
std::vector<std::uint8_t> ShortHeader() {
    // Five bytes hold the vertex count but only the first byte of the face count.
    return {3, 0, 0, 0, 1};
}
std::vector<std::uint8_t> NegativeFaces() {
    std::vector<std::uint8_t> bytes = Tamber::Mesh::WritePartFile(Triangle());
    // Byte 7 is the high byte of the little-endian face count, so 0x80 sets its sign bit.
    bytes[7] = 0x80;
    return bytes;
}
std::vector<std::uint8_t> HugeVertexCount() {
    std::vector<std::uint8_t> bytes = Tamber::Mesh::WritePartFile(Triangle());
    bytes[2] = 0x10;  // 0x100003 vertices
    return bytes;
}
std::vector<std::uint8_t> IndexPastVertices() {
    std::vector<std::uint8_t> bytes = Tamber::Mesh::WritePartFile(Triangle());
    // Changes the last index from 2 to 3, the first value that three vertices do not allow.
    bytes[bytes.size() - 2] = 3;
    return bytes;
}
std::vector<std::uint8_t> NotANumber() {
    tbPartGeometry geometry = Triangle();
    geometry.vertices[1].uv.y = std::numeric_limits<float>::quiet_NaN();
    // The writer stores the NaN as it is; refusing it is left to the reader.
    return Tamber::Mesh::WritePartFile(geometry);
}

TEST(PartFileTest, RefusesEveryFileWhoseCountsOrValuesDoNotFit) {
    const BadFile cases[] = {
        {"truncated", Truncated, "need 186 bytes, the file has 185"},
        {"trailing byte", TrailingByte, "the file has 187"},
        {"short header", ShortHeader, "offset 0"},
        {"negative faces", NegativeFaces, "offset 4: negative face count"},
        {"huge vertex count", HugeVertexCount, "outside 0 to 65536"},
        {"index past vertices", IndexPastVertices, "index 3 past the 3 vertices"},
        {"not a number", NotANumber, "offset 100: a number that is not finite"},
    };
    for (const BadFile& bad : cases) {
        // Starts filled, so that a reader which clears or resizes its output before failing is
        // caught by the vertex count below.
        tbPartGeometry out = Triangle();
        std::string error;
        EXPECT_FALSE(Tamber::Mesh::ReadPartFile(bad.make(), out, error)) << bad.what;
        EXPECT_NE(error.find(bad.message), std::string::npos) << bad.what << ": " << error;
        EXPECT_EQ(out.vertices.size(), 3u) << bad.what << ": the output must stay untouched";
    }
}

}  // namespace
}  // namespace mesh_test
