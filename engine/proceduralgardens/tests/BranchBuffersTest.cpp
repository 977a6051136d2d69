/*
 * Checks what grown branch meshes put into their index, ring and frame buffers, and the vertex
 * arrays behind them. Most tests grow a single trunk through the manager, then compare buffers
 * read back by locking, or the node arrays, with values worked out by hand. Several change a node
 * after growth and write or build again, to see which data is replaced and which mismatch is
 * noticed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/proceduralgardens/MeshDataBranch/FrameSamples.h"
#include "engine/proceduralgardens/MeshDataBranch/MeshDataBranchPlatform.h"
#include "engine/proceduralgardens/tests/BranchTestSupport.h"
#include "engine/proceduralgardens/tests/TreeRecordTestSupport.h"
#include "engine/proceduralgardens/tests/VegetationFixture.h"
#include "platform/math/Vector.h"
#include "platform/os/Log.h"

namespace Tamber::ProceduralGardens {
namespace {

namespace pm = platform::math;
using Testing::MakeBranch;
using Testing::MakeTree;

using BranchBuffersTest = Testing::VegetationTest;

std::unique_ptr<tbTreeRecord> Trunk(float length, std::int32_t samples = 4, std::int32_t sides = 3) {
    auto root = MakeBranch(samples, sides);
    root->Length = length;
    root->BarePeriod = 99;
    return MakeTree(std::move(root));
}

// Every part points at the caller's tree, which is not owned. The manager returns an already
// listed mesh of the same name, so each mesh a test grows needs its own name. The result is null
// when creation or the cast fails.
tbMeshDataBranchPlatform* GrowParts(const std::wstring& name, const tbTreeRecord& tree, int parts) {
    std::vector<tbBranchPartDesc> descs(static_cast<std::size_t>(parts));
    for (tbBranchPartDesc& desc : descs) {
        desc.name = name;
        desc.tree = &tree;
    }
    return dynamic_cast<tbMeshDataBranchPlatform*>(
        tbProceduralGardensManager::GetInstance()->CreateMeshDataBranch(name, descs, 1.0f, 0.0f, 0, nullptr));
}

// A failed lock is recorded without ending the test and yields value-initialized elements.
// Unlocking after the copy lets the same buffer be read again later.
template <class T, class Buffer>
std::vector<T> ReadBack(Buffer& buffer) {
    std::vector<T> values(buffer.ByteSize() / sizeof(T));
    const void* bytes = buffer.Lock();
    EXPECT_NE(bytes, nullptr) << "the buffer was left locked";
    if (bytes != nullptr) {
        std::memcpy(values.data(), bytes, values.size() * sizeof(T));
        buffer.Unlock();
    }
    return values;
}

TEST_F(BranchBuffersTest, TheSecondPartsIndicesAndFramesFollowTheFirstParts) {
    const auto tree = Trunk(20.0f);
    tbMeshDataBranchPlatform* data = GrowParts(L"Two Parts MD", *tree, 2);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->GetIndexBuffer()->IndexType(), platform::gfx::IndexFormat::Index32);
    const int firstVertices = data->GetPartVertexCount(0);
    // Four samples give 5 rings of sides + 1 = 4 vertices, so 20 per part; 4 bands of 3 sides with
    // 2 triangles each give 72 indices. The second part's indices must therefore be shifted by 20.
    ASSERT_EQ(firstVertices, 20);
    const std::vector<std::uint32_t> indices = ReadBack<std::uint32_t>(*data->GetIndexBuffer());
    ASSERT_EQ(indices.size(), 2u * 72u);
    for (std::size_t k = 0; k < 72; ++k) {
        EXPECT_EQ(indices[72 + k], indices[k] + static_cast<std::uint32_t>(firstVertices)) << k;
    }
    EXPECT_EQ(indices[0], 0u);
    EXPECT_EQ(indices[1], 1u);
    EXPECT_EQ(indices[2], 5u) << "(a, a + 1, b + 1) with b one ring up";

    const std::vector<tbRingFrameVertex> frames = ReadBack<tbRingFrameVertex>(*data->GetFrameBuffer());
    ASSERT_EQ(frames.size(), 40u);
    const std::vector<tbBranchVertex> rings = ReadBack<tbBranchVertex>(*data->GetRingBuffer());
    ASSERT_EQ(rings.size(), 40u);
    EXPECT_EQ(rings[0].copyIndex, 0.0f);
    EXPECT_EQ(rings[20].copyIndex, 1.0f) << "part 2 of copy 0";
    // Both parts grow from one tree, so frame 39 is the top of the second part and frame 20
    // repeats the height of frame 0.
    const tbCurveSample& top = data->GetPart(1).nodes[0].samples.back();
    EXPECT_EQ(frames[39].position[1], top.position.y);
    EXPECT_EQ(frames[20].position[1], frames[0].position[1]);
}

TEST(FrameSamplesTest, VisitsEveryStrideAndTheLastSample) {
    struct Case {
        int count;
        int step;
        std::vector<int> visited;
    };
    // With 5 samples and step 3 the stride stops at 3, and sample 4 is added. With step 1 the last
    // sample is already on the stride and must not be visited twice.
    const Case cases[] = {{4, 1, {0, 1, 2, 3}}, {5, 3, {0, 3, 4}}, {2, 10, {0, 1}}, {1, 1, {0}}};
    for (const Case& c : cases) {
        std::vector<int> visited;
        const int count = ForEachFrameSample(c.count, c.step, [&](int a) { visited.push_back(a); });
        EXPECT_EQ(visited, c.visited) << c.count << " " << c.step;
        EXPECT_EQ(count, static_cast<int>(c.visited.size()));
    }
}

TEST_F(BranchBuffersTest, OnlyAStrideThatSkipsRingsFailsTheVertexCheck) {
    struct Case {
        int samples;
        int step;
        bool matches;
    };
    // Samples (w) = sample count + 1.
    const Case cases[] = {{4, 1, true}, {5, 3, false}, {2, 10, true}};
    for (const Case& c : cases) {
        platform::os::ResetWarningsForTests();
        const auto tree = Trunk(20.0f, c.samples - 1);
        // The sample count keeps the names distinct; otherwise a later case would get the first
        // case's mesh back.
        const std::wstring name = L"Stride " + std::to_wstring(c.samples) + L" MD";
        tbMeshDataBranchPlatform* data = GrowParts(name, *tree, 1);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->IsDrawable(), 1);
        // The rings are already built, so only the frames follow the new stride. Step 3 visits
        // samples 0, 3 and 4 of five and no longer fits the rings; step 10 on two samples still
        // visits both.
        data->GetPart(0).nodes[0].sampleStride = c.step;
        EXPECT_EQ(data->WriteFrames(), c.matches ? 1 : 0) << c.samples << " " << c.step;
        EXPECT_EQ(data->IsDrawable(), c.matches ? 1 : 0);
        EXPECT_EQ(platform::os::WarningCount(), c.matches ? 0 : 1);
        data->WriteFrames();
        EXPECT_EQ(platform::os::WarningCount(), c.matches ? 0 : 1) << "logged once";
        // Reading back also proves that a failed write leaves the buffer unlocked.
        const std::vector<float> frames = ReadBack<float>(*data->GetFrameBuffer());
        EXPECT_FALSE(frames.empty());
    }
}

TEST_F(BranchBuffersTest, ARepeatLengthOfTwoGivesTheLastRingHalfTheLengthInV) {
    auto tree = Trunk(10.0f);
    tree->root->TexRepeatLength = 2.0f;
    const tbMeshDataBranchPlatform* data = GrowParts(L"Repeat MD", *tree, 1);
    const tbBranchNode& trunk = data->GetPart(0).nodes[0];
    ASSERT_NEAR(trunk.curveLength, 10.0f, 1e-4f);
    // A length of 10 over a repeat length of 2 gives 5; the start offset is divided by the same
    // repeat length.
    const float expected = 5.0f + trunk.textureStartOffset / 2.0f;
    EXPECT_NEAR(trunk.vertices.back().v, expected, 1e-4f);
    EXPECT_NEAR(trunk.vertices.front().v, trunk.textureStartOffset / 2.0f, 1e-6f);
}

TEST_F(BranchBuffersTest, AnEightSidedFlatSectionFoldsAtItsFifthVertex) {
    auto tree = Trunk(10.0f, 4, 8);
    tree->root->Flat = 1;
    tree->root->FlatArc = 0.5f;
    const tbMeshDataBranchPlatform* data = GrowParts(L"Flat MD", *tree, 1);
    const std::vector<tbBranchVertex>& ring = data->GetPart(0).nodes[0].vertices;
    ASSERT_GE(ring.size(), 9u);
    // The step is about 0.393, so the front half runs from -0.785 at vertex 0 to 0.785 at vertex
    // 4, where the section folds.
    const float step = 6.2831855f / 8.0f * 0.5f;
    const float theta4 = -2.0f * step + 4.0f * step;
    const pm::Vec3 d4{std::sin(theta4), 0.0f, std::cos(theta4)};
    // A quarter turn about y: +z goes to -x.
    EXPECT_NEAR(ring[4].direction.x, -d4.z, 1e-5f);
    EXPECT_NEAR(ring[4].direction.z, d4.x, 1e-5f);
    // Vertex m pairs with 8 - m, so 0 meets 8 and 3 meets 5; vertex 4 is the fold and has no
    // partner.
    for (int m = 0; m < 4; ++m) {
        const tbBranchVertex& front = ring[static_cast<std::size_t>(m)];
        const tbBranchVertex& back = ring[static_cast<std::size_t>(8 - m)];
        EXPECT_NEAR(back.offsetX, front.offsetX, 1e-5f) << m << ": the back half retraces the front";
        EXPECT_NEAR(back.offsetZ, front.offsetZ, 1e-5f) << m;
        EXPECT_NEAR(back.direction.x, -front.direction.x, 1e-5f) << m << ": and faces the other way";
        EXPECT_NEAR(back.direction.z, -front.direction.z, 1e-5f) << m;
    }
}

TEST_F(BranchBuffersTest, BuildWithBitTwoLeavesTheArrays) {
    const auto tree = Trunk(20.0f);
    tbMeshDataBranchPlatform* data = GrowParts(L"Kept MD", *tree, 1);
    tbBranchNode& trunk = data->GetPart(0).nodes[0];
    trunk.vertices[3].u = 42.0f;
    // The qualified call runs the base class's Build even if the platform class overrides it. The
    // marker 42 survives the value 4, which is bit two, and is overwritten when no bit is set.
    data->tbMeshDataBranch::Build(4);
    EXPECT_EQ(trunk.vertices[3].u, 42.0f);
    data->tbMeshDataBranch::Build(0);
    EXPECT_NE(trunk.vertices[3].u, 42.0f);
}

}  // namespace
}  // namespace Tamber::ProceduralGardens
