// The level buffers' index lists and vertices when the parts have different
// numbers of levels of detail.

#include "engine/mesh/MeshData/LevelMeshBuffers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/mesh/tests/MeshFixture.h"
#include "platform/gfx_testing/RecordingDevice.h"

namespace mesh_test {
namespace {

using Tamber::Mesh::tbLevelMeshBuffers;
using Tamber::Mesh::tbLevelPartView;
using Tamber::Mesh::tbStaticMeshVertex;
using Indices = std::vector<std::uint16_t>;

// `count` vertices whose x numbers them from `first`.
std::vector<tbStaticMeshVertex> NumberedVertices(int first, int count) {
    std::vector<tbStaticMeshVertex> vertices(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        vertices[static_cast<std::size_t>(i)].position = {static_cast<float>(first + i), 0.0f, 0.0f, 0.0f};
    }
    return vertices;
}

Indices Read(platform::gfx::IndexBuffer* buffer) {
    if (buffer == nullptr) {
        return {};
    }
    Indices indices(buffer->ByteSize() / sizeof(std::uint16_t));
    std::memcpy(indices.data(), buffer->Lock(), buffer->ByteSize());
    buffer->Unlock();
    return indices;
}

class LevelMeshBuffersTest : public ::testing::Test {
protected:
    platform::gfx::testing::RecordingDevice m_Device;
    MeshSession m_Session{&m_Device};
};

TEST_F(LevelMeshBuffersTest, CoarseLevelsSkipThePartsWithoutThemButKeepTheirVertexBase) {
    // A: 4 vertices, two levels; B: 3 vertices, one level; C: 4 vertices,
    // three levels. Each copy holds 11 vertices: A from 0, B from 4, C from 7.
    const std::vector<tbStaticMeshVertex> a = NumberedVertices(0, 4);
    const std::vector<tbStaticMeshVertex> b = NumberedVertices(4, 3);
    const std::vector<tbStaticMeshVertex> c = NumberedVertices(7, 4);
    const Indices a0{0, 1, 2, 0, 2, 3}, a1{0, 1, 2};
    const Indices b0{0, 1, 2};
    const Indices c0{0, 1, 2, 0, 2, 3}, c1{1, 2, 3}, c2{0, 1, 3};
    const std::vector<tbLevelPartView> parts{
        {a, {a0, a1}, {}},
        {b, {b0}, {}},
        {c, {c0, c1, c2}, {}},
    };
    tbLevelMeshBuffers buffers;
    ASSERT_TRUE(buffers.Create(parts, 2, 3));

    EXPECT_EQ(Read(buffers.GetIndexBuffer(0)),
              (Indices{0,  1,  2,  0,  2,  3,  4,  5,  6,  7,  8,  9,  7,  9,  10,
                       11, 12, 13, 11, 13, 14, 15, 16, 17, 18, 19, 20, 18, 20, 21}));
    EXPECT_EQ(Read(buffers.GetIndexBuffer(1)), (Indices{0, 1, 2, 8, 9, 10, 11, 12, 13, 19, 20, 21}));
    EXPECT_EQ(Read(buffers.GetIndexBuffer(2)), (Indices{7, 8, 10, 18, 19, 21}));
    EXPECT_EQ(buffers.GetIndexBuffer(3), nullptr);

    // Every index reaches the vertex of that number in its copy, whose w is
    // the slot copy x 3 + part + 1.
    platform::gfx::VertexBuffer* vertexBuffer = buffers.GetVertexBuffer();
    ASSERT_NE(vertexBuffer, nullptr);
    ASSERT_EQ(vertexBuffer->ByteSize(), 22 * sizeof(tbStaticMeshVertex));
    std::vector<tbStaticMeshVertex> written(22);
    std::memcpy(written.data(), vertexBuffer->Lock(), vertexBuffer->ByteSize());
    vertexBuffer->Unlock();
    const struct {
        int at;
        float number, slot;
    } vertices[] = {{0, 0, 1},  {4, 4, 2},  {6, 6, 2},  {7, 7, 3},  {10, 10, 3},
                    {11, 0, 4}, {15, 4, 5}, {18, 7, 6}, {21, 10, 6}};
    for (const auto& v : vertices) {
        SCOPED_TRACE(v.at);
        EXPECT_EQ(written[static_cast<std::size_t>(v.at)].position.x, v.number);
        EXPECT_EQ(written[static_cast<std::size_t>(v.at)].position.w, v.slot);
    }
}

}  // namespace
}  // namespace mesh_test
