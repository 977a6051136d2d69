/*
 * Builds loft mesh data from small straight paths and flat profiles whose rings, vertices and
 * triangles can be worked out by hand, then compares the swept vertices, index lists, levels and
 * device buffers with those numbers. Each test makes a path and a profile in the fixture's world,
 * joins them in a description with cross sections, levels and a window, and hands that to one
 * helper that asks the mesh manager for the data. Later tests change the built data by limiting
 * its visible steps or rebuilding rings. Builds that must stop run inside a capture that turns the
 * fatal message into a string to compare.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/mesh/LoftMeshData/LoftMeshDataPlatform.h"
#include "engine/mesh/Mesh/ProjectModel.h"
#include "engine/mesh/tests/LoftTestSupport.h"
#include "platform/gfx_testing/RecordingDevice.h"
#include "platform/os/Fatal.h"

namespace loft_test {
namespace {

using Tamber::Mesh::tbLoftMeshData;
using Tamber::Mesh::tbLoftMeshDataPlatform;
using Tamber::Mesh::tbStaticMeshVertex;

// The test framework constructs a new fixture for each test, so names such as "Path" and "Data"
// can recur between tests. Within one test everything shares one world, which is why the loops
// that build several good meshes number their names.
class LoftMeshDataTest : public ::testing::Test {
protected:
    // Loft mesh data of one description along `path` (made through the mesh
    // manager as a loft makes it).
    tbLoftMeshDataPlatform* Make(Tamber::tbISpline* path, const tbLoftDesc& desc,
                                 const Tamber::tbProjectModel* model = nullptr,
                                 const std::wstring& name = L"Data") {
        // The cast yields null if the manager returns null or another type, so tests that expect a
        // build to succeed in a loop assert on the pointer first. The description goes in as a
        // list of one, which makes it part 0 in every accessor call.
        return dynamic_cast<tbLoftMeshDataPlatform*>(
            m_World.Meshes().CreateLoftMeshData(name, path, {&desc}, model, 0, nullptr));
    }

    // Declared before the world, which takes its address: members are constructed in this order
    // and destroyed in reverse, so the device outlives the world that points to it.
    platform::gfx::testing::RecordingDevice m_Device;
    LoftWorld m_World{&m_Device};
    // Supplies the cross sections and levels that the descriptions refer to, so it has to live as
    // long as the descriptions a test makes from it.
    LoftRecords m_Records;
};

// One shape to sweep and the counts expected from it. `triangles` holds one entry per entry of
// `factors`, finest level first, and its length is also the expected number of levels.
struct CountCase {
    int pathSegments;
    int pathSteps;
    int profileNodes;
    int profileSteps;
    // The window's limits as fractions of the path: 0 to 1 sweeps all of it, while 0.08 to 0.95 on
    // a path of 100 points keeps 87 rings.
    float start;
    float end;
    std::vector<float> factors;
    int vertices;
    std::vector<int> triangles;
};

// Worked by hand: a path of m segments of n steps has m (n - 1) + 1 points,
// a profile of N nodes of s steps (N - 1)(s - 1) + 1; rings of level i are
// trunc((points in the window - 1) / factor_i) + 1, its triangles
// 2 (rings - 1)(profile points - 1).
TEST_F(LoftMeshDataTest, VertexAndIndexCountsFollowTheProfilesStepsAndLevels) {
    // The third case traced: the path has 3 x 9 + 1 = 28 points and the profile 2 x 3 + 1 = 7,
    // giving 196 vertices. The finest level has 2 x 27 x 6 = 324 triangles; at factor 4, 27 / 4
    // truncates to 6 strips, giving 72. The last case has 87 rings of 5 points, so 435 vertices,
    // and 86 strips give 688 triangles.
    const std::vector<CountCase> cases = {
        {1, 10, 2, 5, 0.0f, 1.0f, {1.0f}, 50, {72}},
        {1, 10, 2, 5, 0.0f, 1.0f, {1.0f, 2.0f}, 50, {72, 32}},
        {3, 10, 3, 4, 0.0f, 1.0f, {1.0f, 2.0f, 3.0f, 4.0f}, 196, {324, 156, 108, 72}},
        {2, 6, 4, 3, 0.0f, 1.0f, {1.0f, 2.0f}, 77, {120, 60}},
        {1, 100, 2, 5, 0.08f, 0.95f, {1.0f, 2.0f}, 435, {688, 344}},
    };
    int number = 0;
    for (const CountCase& c : cases) {
        SCOPED_TRACE(number);
        const std::wstring suffix = std::to_wstring(number++);
        auto* path =
            m_World.MakeStraightPath(L"Path " + suffix, {0, 0, 0}, {0, 0, 100}, c.pathSegments, c.pathSteps);
        auto* profile = m_World.MakeFlatProfile(L"Profile " + suffix, c.profileNodes, c.profileSteps, 2.0f);
        const tbLoftDesc desc = MakeDesc(L"Desc", {m_Records.Section(profile, 0.0f)},
                                         m_Records.Levels(c.factors), L"M", c.start, c.end);
        tbLoftMeshDataPlatform* data = Make(path, desc, nullptr, L"Data " + suffix);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->GetPartVertexCount(0), c.vertices);
        // With a single part the group's total equals the part's count.
        EXPECT_EQ(data->GetTotalVertexCount(), c.vertices);
        ASSERT_EQ(data->GetLODCount(), static_cast<int>(c.triangles.size()));
        for (std::size_t level = 0; level < c.triangles.size(); ++level) {
            const int l = static_cast<int>(level);
            // The full count, the count to draw and the level's own count agree here because there
            // is one part and no limit on visible steps has been set.
            EXPECT_EQ(data->GetPartTriangleCount(0, l), c.triangles[level]) << "level " << level;
            EXPECT_EQ(data->GetPartDrawTriangleCount(0, l), c.triangles[level]) << "level " << level;
            EXPECT_EQ(data->GetLOD(l)->triangleCount, c.triangles[level]) << "level " << level;
            EXPECT_EQ(data->GetLOD(l)->distance, desc.levels[level]->distance);
            // Every index addresses a swept vertex, and the device buffer holds the list.
            const std::uint16_t* indices = data->GetPartIndices(0, l);
            ASSERT_NE(indices, nullptr);
            for (int i = 0; i < 3 * c.triangles[level]; ++i) {
                ASSERT_LT(indices[i], c.vertices);
            }
            ASSERT_NE(data->GetIndexBuffer(l), nullptr);
            // Six bytes a triangle are three 16-bit indices. Without a project model the data
            // holds one copy, so the buffer is no longer than the part's own list.
            EXPECT_EQ(data->GetIndexBuffer(l)->ByteSize(), static_cast<std::size_t>(6 * c.triangles[level]));
        }
        ASSERT_NE(data->GetVertexBuffer(), nullptr);
        // The buffer takes 60 bytes a vertex, so a change to the vertex layout shows up here.
        EXPECT_EQ(data->GetVertexBuffer()->ByteSize(), static_cast<std::size_t>(60 * c.vertices));
    }
}

// The coarser levels reuse the finest rings: on ten rings of five points a
// step factor of two joins rings 0-2, 2-4, 4-6 and 6-9.
TEST_F(LoftMeshDataTest, ACoarserLevelJoinsEveryNthRingAndWidensTheLastJoin) {
    auto* path = m_World.MakeStraightPath(L"Path", {0, 0, 0}, {0, 0, 90}, 1, 10);
    auto* profile = m_World.MakeFlatProfile(L"Profile", 2, 5, 2.0f);
    const tbLoftDesc desc =
        MakeDesc(L"Desc", {m_Records.Section(profile, 0.0f)}, m_Records.Levels({1.0f, 2.0f}), L"M");
    tbLoftMeshDataPlatform* data = Make(path, desc);
    const std::uint16_t* indices = data->GetPartIndices(0, 1);
    const int ringPoints = 5;
    // Ten rings leave nine strips, and 9 / 2 truncates to four joins. Steps of two alone would end
    // at ring 8, so the last join runs to ring 9 to keep the loft's end in place at the coarser
    // level.
    const std::vector<std::pair<int, int>> joins = {{0, 2}, {2, 4}, {4, 6}, {6, 9}};
    int triangle = 0;
    for (const auto& [from, to] : joins) {
        for (int p = 0; p < ringPoints - 1; ++p, triangle += 2) {
            // Each pair of neighbouring profile points gives two triangles, six indices, that
            // share the diagonal from the far ring's point p to the near ring's p + 1. For the
            // join 6 to 9 at p = 0 they are 30, 45, 31 and 31, 45, 46.
            const std::uint16_t* t = indices + static_cast<std::ptrdiff_t>(triangle) * 3;
            EXPECT_EQ(t[0], from * ringPoints + p);
            EXPECT_EQ(t[1], to * ringPoints + p);
            EXPECT_EQ(t[2], from * ringPoints + p + 1);
            EXPECT_EQ(t[3], from * ringPoints + p + 1);
            EXPECT_EQ(t[4], to * ringPoints + p);
            EXPECT_EQ(t[5], to * ringPoints + p + 1);
        }
    }
    EXPECT_EQ(triangle, data->GetPartTriangleCount(0, 1));
}

// The windows the track looks use close in single precision; in double
// 8-95, 8-91, 8-92 and 9-94 would not.
TEST_F(LoftMeshDataTest, TheTrackWindowsCloseOnAHundredStepPath) {
    // A hundred points over 99 units put path step i at z = i, so a ring's z tells directly which
    // step it was swept from.
    auto* path = m_World.MakeStraightPath(L"Path", {0, 0, 0}, {0, 0, 99}, 1, 100);
    auto* profile = m_World.MakeFlatProfile(L"Profile", 2, 3, 1.0f);
    const std::vector<std::pair<int, int>> windows = {{0, 100}, {8, 95},  {9, 94}, {0, 9}, {0, 7},
                                                      {5, 10},  {90, 95}, {8, 91}, {8, 92}};
    int number = 0;
    for (const auto& [from, to] : windows) {
        SCOPED_TRACE(std::to_string(from) + "-" + std::to_string(to));
        const tbLoftDesc desc =
            MakeDesc(L"Desc", {m_Records.Section(profile, 0.0f)}, m_Records.Levels({1.0f}), L"M",
                     static_cast<float>(from) / 100.0f, static_cast<float>(to) / 100.0f);
        tbLoftMeshDataPlatform* data = nullptr;
        // The build runs inside the capture so that a window that fails to close is reported as a
        // message for that window. `data` is assigned by reference from the lambda and stays null
        // if the build stops.
        const std::string fatal = platform::os::CaptureFatalMessage(
            [&] { data = Make(path, desc, nullptr, L"Data " + std::to_wstring(number++)); });
        EXPECT_EQ(fatal, "");
        ASSERT_NE(data, nullptr);
        // The upper limit is exclusive: 8-95 sweeps steps 8 to 94, 87 rings of three points, and
        // 0-100 ends at step 99, the last of the path.
        const int rings = to - from;
        EXPECT_EQ(data->GetPartVertexCount(0), 3 * rings);
        // The first ring sits at the window's first path step.
        EXPECT_FLOAT_EQ(data->GetPartVertices(0)[0].position.z, static_cast<float>(from));
        EXPECT_FLOAT_EQ(data->GetPartVertices(0)[3 * rings - 1].position.z, static_cast<float>(to - 1));
    }
}

TEST_F(LoftMeshDataTest, AWindowThatSweepsFewerRingsThanCountedStopsTheBuild) {
    auto* path = m_World.MakeStraightPath(L"Path", {0, 0, 0}, {0, 0, 30}, 3, 10);
    auto* profile = m_World.MakeFlatProfile(L"Profile", 2, 5, 1.0f);
    // The three segments share their joints, so the path has 28 points, not 30. Both 0.25 and 0.75
    // are exact in binary, so rounding of the limits themselves plays no part in the mismatch.
    const tbLoftDesc desc =
        MakeDesc(L"Desc", {m_Records.Section(profile, 0.0f)}, m_Records.Levels({1.0f}), L"M", 0.25f, 0.75f);
    EXPECT_EQ(platform::os::CaptureFatalMessage([&] { Make(path, desc); }),
              "Vertices don't match in LoftMeshData");
}

TEST_F(LoftMeshDataTest, VisibleStepsLimitEveryLevelsTrianglesToDraw) {
    auto* path = m_World.MakeStraightPath(L"Path", {0, 0, 0}, {0, 0, 90}, 1, 10);
    auto* profile = m_World.MakeFlatProfile(L"Profile", 2, 5, 2.0f);
    const tbLoftDesc desc =
        MakeDesc(L"Desc", {m_Records.Section(profile, 0.0f)}, m_Records.Levels({1.0f, 2.0f}), L"M");
    tbLoftMeshDataPlatform* data = Make(path, desc);
    // Unlimited, the count is that of the strips between ten rings, one less than the rings.
    EXPECT_EQ(data->GetVisibleSteps(), 9);
    EXPECT_EQ(data->SetVisibleSteps(3), 1);
    EXPECT_EQ(data->GetVisibleSteps(), 3);
    // Three strips of four quads give 24 triangles. The coarser level joins every second ring, so
    // three visible steps cover one whole join there, 3 / 2 truncated, and it draws 8.
    EXPECT_EQ(data->GetPartDrawTriangleCount(0, 0), 24);
    EXPECT_EQ(data->GetPartDrawTriangleCount(0, 1), 8);
    // Growth: each step shows one more ring strip at the finest level, up to
    // the whole loft; nothing below zero.
    for (int steps = -2; steps <= 12; ++steps) {
        // The range runs past both ends on purpose: -2 must draw nothing and 12 must draw no more
        // than the nine strips that exist.
        data->SetVisibleSteps(steps);
        const int strips = std::clamp(steps, 0, 9);
        EXPECT_EQ(data->GetPartDrawTriangleCount(0, 0), 2 * strips * 4) << steps;
        EXPECT_LE(data->GetPartDrawTriangleCount(0, 1), data->GetPartTriangleCount(0, 1)) << steps;
    }
    // The limit changes only the count to draw; the part's full triangle count stays at 72.
    EXPECT_EQ(data->GetPartTriangleCount(0, 0), 72);
}

TEST_F(LoftMeshDataTest, ARebuildFromAStepLeavesTheEarlierRingsAsTheyWere) {
    auto* path = m_World.MakeStraightPath(L"Path", {0, 0, 0}, {0, 0, 90}, 1, 10);
    auto* profile = m_World.MakeFlatProfile(L"Profile", 2, 5, 2.0f);
    const tbLoftDesc desc =
        MakeDesc(L"Desc", {m_Records.Section(profile, 0.0f)}, m_Records.Levels({1.0f}), L"M");
    tbLoftMeshDataPlatform* data = Make(path, desc);
    // A copy of all ten rings of five points, so that the comparisons below do not read vertices
    // the rebuild has changed.
    const std::vector<tbStaticMeshVertex> before(data->GetPartVertices(0), data->GetPartVertices(0) + 50);
    // The path is lifted by 10; its node and step counts stay.
    for (int node = 0; node < path->GetNodeCount(); ++node) {
        Tamber::tbISplineNode* n = path->GetNode(node);
        n->SetPosition(n->GetPosition() + pm::Vec3{0.0f, 10.0f, 0.0f});
    }
    path->ComputeBounds();
    const int k = 4;
    // Given a step, the rebuild sweeps that one ring again: vertices 20 to 24 rise by 10, while
    // the rings after it, like those before, keep their old height although the whole path has
    // moved.
    data->BuildLODs(1, k);
    const tbStaticMeshVertex* after = data->GetPartVertices(0);
    for (int v = 0; v < 50; ++v) {
        const int ring = v / 5;
        const float expected = before[static_cast<std::size_t>(v)].position.y + (ring == k ? 10.0f : 0.0f);
        EXPECT_FLOAT_EQ(after[v].position.y, expected) << "vertex " << v;
        EXPECT_FLOAT_EQ(after[v].position.z, before[static_cast<std::size_t>(v)].position.z)
            << "vertex " << v;
    }
    // The vertex buffer is refilled with the new ring (copy slot 1 in w).
    auto* bits = static_cast<const tbStaticMeshVertex*>(data->GetVertexBuffer()->Lock());
    ASSERT_NE(bits, nullptr);
    EXPECT_FLOAT_EQ(bits[static_cast<std::ptrdiff_t>(k) * 5].position.y,
                    before[static_cast<std::ptrdiff_t>(k) * 5].position.y + 10.0f);
    EXPECT_FLOAT_EQ(bits[static_cast<std::ptrdiff_t>(k) * 5].position.w, 1.0f);
    data->GetVertexBuffer()->Unlock();
    // A rebuild of every ring follows the whole lifted path.
    data->BuildLODs(1, -1);
    for (int v = 0; v < 50; ++v) {
        EXPECT_FLOAT_EQ(data->GetPartVertices(0)[v].position.y,
                        before[static_cast<std::size_t>(v)].position.y + 10.0f);
    }
}

// Twenty copies of one part: slots 1 to 14, then 1 to 6, for every slot
// modulus kind of the scene model.
TEST_F(LoftMeshDataTest, InstanceSlotsRunModuloFourteenForEveryModulusKind) {
    auto* path = m_World.MakeStraightPath(L"Path", {0, 0, 0}, {0, 0, 9}, 1, 4);
    auto* profile = m_World.MakeFlatProfile(L"Profile", 2, 2, 1.0f);
    const tbLoftDesc desc =
        MakeDesc(L"Desc", {m_Records.Section(profile, 0.0f)}, m_Records.Levels({1.0f}), L"M");
    for (int kind : {2, 30}) {
        SCOPED_TRACE(kind);
        Tamber::tbProjectModel model;
        // A model has to be passed to get more than one copy in the buffers; the other tests pass
        // null.
        model.batchCopies = 20;
        model.slotModulusKind = kind;
        tbLoftMeshDataPlatform* data = Make(path, desc, &model, L"Data " + std::to_wstring(kind));
        ASSERT_EQ(data->GetBatchCopies(), 20);
        const int vertices = data->GetPartVertexCount(0);
        auto* bits = static_cast<const tbStaticMeshVertex*>(data->GetVertexBuffer()->Lock());
        ASSERT_NE(bits, nullptr);
        for (int copy = 0; copy < 20; ++copy) {
            for (int v = 0; v < vertices; ++v) {
                // The slot restarts after 14: copy 13 gets 14, copy 14 gets 1 again and copy 19
                // gets 6. All vertices of a copy carry the same slot.
                ASSERT_EQ(bits[copy * vertices + v].position.w, static_cast<float>(copy % 14 + 1)) << copy;
            }
        }
        data->GetVertexBuffer()->Unlock();
        // Copy k's indices are the part's with k x the vertex count added.
        auto* indices = static_cast<const std::uint16_t*>(data->GetIndexBuffer(0)->Lock());
        const int listed = 3 * data->GetPartTriangleCount(0, 0);
        for (int copy = 0; copy < 20; ++copy) {
            // Four rings of two points make 8 vertices and 6 triangles, so a copy lists 18
            // indices. Copy 19 starts at entry 342 with the part's first index plus 152.
            EXPECT_EQ(indices[static_cast<std::ptrdiff_t>(copy) * listed],
                      data->GetPartIndices(0, 0)[0] + copy * vertices);
        }
        data->GetIndexBuffer(0)->Unlock();
    }
}

TEST_F(LoftMeshDataTest, TextureModesAndPlacementFollowTheDescription) {
    auto* path = m_World.MakeStraightPath(L"Path", {0, 0, -10}, {0, 0, 8}, 1, 10);
    auto* profile = m_World.MakeFlatProfile(L"Profile", 2, 5, 2.0f, 1.0f);
    tbLoftDesc desc = MakeDesc(L"Desc", {m_Records.Section(profile, 0.0f)}, m_Records.Levels({1.0f}), L"M");
    desc.textureMode = 0;
    const tbLoftMeshData& planar = *Make(path, desc, nullptr, L"Planar");
    // World-planar: (x + 1280) / 2560 and (z + 1280) / 2560.
    const tbStaticMeshVertex& first = planar.GetPartVertices(0)[0];
    // For the first vertex, at x = -2 and z = -10, this gives 1278 / 2560 and 1270 / 2560.
    EXPECT_FLOAT_EQ(first.uv.x, (first.position.x + 1280.0f) / 2560.0f);
    EXPECT_FLOAT_EQ(first.uv.y, (first.position.z + 1280.0f) / 2560.0f);
    // The frame places profile x across (+x for a path along +z), y up.
    EXPECT_NEAR(first.position.x, -2.0f, 1e-5f);
    EXPECT_NEAR(first.position.y, 1.0f, 1e-5f);
    EXPECT_NEAR(first.position.z, -10.0f, 1e-5f);
    EXPECT_NEAR(first.normal.y, 1.0f, 1e-5f);
    EXPECT_NEAR(first.tangent.z, 1.0f, 1e-5f);

    desc.textureMode = 2;
    desc.uScale = 2.0f;
    desc.uOffset = 0.5f;
    const tbLoftMeshData& across = *Make(path, desc, nullptr, L"Across");
    for (int ring = 0; ring < 10; ++ring) {
        // Across the profile u runs from the offset to offset plus scale, 0.5 to 0.5 + 2.0, the
        // same on every ring. Along the path v rises by 2 a ring, reaching 18, the path's length,
        // at ring 9.
        EXPECT_FLOAT_EQ(across.GetPartVertices(0)[static_cast<std::ptrdiff_t>(ring) * 5].uv.x, 0.5f);
        EXPECT_FLOAT_EQ(across.GetPartVertices(0)[5 * ring + 4].uv.x, 2.5f);
        EXPECT_NEAR(across.GetPartVertices(0)[static_cast<std::ptrdiff_t>(ring) * 5].uv.y,
                    2.0f * static_cast<float>(ring), 1e-4f);
    }
}

TEST_F(LoftMeshDataTest, ProfilesBlendFromOneCrossSectionToTheNext) {
    auto* path = m_World.MakeStraightPath(L"Path", {0, 0, 0}, {0, 0, 10}, 1, 11);
    auto* narrow = m_World.MakeFlatProfile(L"Narrow", 2, 2, 1.0f);
    auto* wide = m_World.MakeFlatProfile(L"Wide", 2, 2, 3.0f);
    const tbLoftDesc desc =
        MakeDesc(L"Desc", {m_Records.Section(narrow, 0.0f), m_Records.Section(wide, 1.0f)},
                 m_Records.Levels({1.0f}), L"M");
    const tbLoftMeshData& data = *Make(path, desc);
    ASSERT_EQ(data.GetPartVertexCount(0), 22);
    for (int ring = 0; ring < 11; ++ring) {
        // Index 2 x ring + 1 is the ring's second point, at +x. It moves from the narrow profile's
        // 1 to the wide one's 3 in ten equal steps: ring 5, halfway, lies at 2.
        EXPECT_NEAR(data.GetPartVertices(0)[2 * ring + 1].position.x, 1.0f + 0.2f * static_cast<float>(ring),
                    1e-5f)
            << ring;
    }
}

TEST_F(LoftMeshDataTest, DescriptionsTheSweepCannotReadAreRefusedNamingTheDescription) {
    auto* path = m_World.MakeStraightPath(L"Path", {0, 0, 0}, {0, 0, 10}, 1, 10);
    auto* two = m_World.MakeFlatProfile(L"Two", 2, 5, 1.0f);
    auto* three = m_World.MakeFlatProfile(L"Three", 3, 5, 1.0f);
    auto* coarse = m_World.MakeFlatProfile(L"Coarse", 2, 4, 1.0f);
    // 30 segments of 500 steps have 30 x 499 + 1 = 14971 points; times five profile points that is
    // 74855 vertices, above the 65536 that a 16-bit index can address.
    auto* long_path = m_World.MakeStraightPath(L"Long", {0, 0, 0}, {0, 0, 1000}, 30, 500);
    struct Case {
        tbLoftDesc desc;
        Tamber::tbISpline* path;
        std::string message;
    };
    const auto levels = m_Records.Levels({1.0f});
    // The order of the cases matters: the section names in the messages follow the order in which
    // the records made them. "Nodes" takes sections 0 and 1 and "Steps" 2 and 3, so a case with
    // sections inserted earlier would change the expected text.
    const std::vector<Case> cases = {
        {MakeDesc(L"Bare", {}, levels, L"M"), path,
         "Loft mesh data \"Data\": description \"Bare\" has no cross section"},
        {MakeDesc(L"Nodes", {m_Records.Section(two, 0.0f), m_Records.Section(three, 1.0f)}, levels, L"M"),
         path,
         "Loft mesh data \"Data\": cross section \"Section 1\" of description \"Nodes\" has other node or "
         "step "
         "counts than the first"},
        {MakeDesc(L"Steps", {m_Records.Section(two, 0.0f), m_Records.Section(coarse, 1.0f)}, levels, L"M"),
         path,
         "Loft mesh data \"Data\": cross section \"Section 3\" of description \"Steps\" has other node or "
         "step "
         "counts than the first"},
        {MakeDesc(L"Flat", {m_Records.Section(two, 0.0f)}, {}, L"M"), path,
         "Loft mesh data \"Data\": description \"Flat\" has no level of detail"},
        {MakeDesc(L"Huge", {m_Records.Section(two, 0.0f)}, levels, L"M"), long_path,
         "Loft mesh data \"Data\": description \"Huge\" brings the group to 74855 vertices in 1 copies, more "
         "than 16-bit indices reach"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::os::CaptureFatalMessage([&] { Make(c.path, c.desc); }), c.message);
    }
}

TEST_F(LoftMeshDataTest, PartAccessorsAnswerOutOfRangeIndicesAsDocumented) {
    auto* path = m_World.MakeStraightPath(L"Path", {0, 0, 0}, {0, 0, 90}, 1, 10);
    auto* profile = m_World.MakeFlatProfile(L"Profile", 2, 5, 2.0f);
    const tbLoftDesc desc =
        MakeDesc(L"Desc", {m_Records.Section(profile, 0.0f)}, m_Records.Levels({1.0f, 2.0f}), L"M");
    tbLoftMeshDataPlatform* data = Make(path, desc);
    // An index list asked for with a bad part or level falls back to the coarsest list instead of
    // null, so a caller cannot detect the mistake from the pointer. The counts answer 0 for the
    // same mistake, and the bounding box falls back to part 0's.
    EXPECT_EQ(data->GetPartIndices(-1, 0), data->GetPartIndices(0, 1));
    EXPECT_EQ(data->GetPartIndices(0, 7), data->GetPartIndices(0, 1));
    EXPECT_EQ(data->GetPartVertexCount(1), 0);
    EXPECT_EQ(data->GetPartTriangleCount(0, 2), 0);
    EXPECT_EQ(data->GetPartDrawTriangleCount(-1, 0), 0);
    EXPECT_EQ(data->GetPartBoundingBox(3), data->GetPartBoundingBox(0));
    // A result of 0 means that no such part took the value; part 0 still has its 1.
    EXPECT_EQ(data->SetPartValueB(1, 2.0f), 0);
    EXPECT_EQ(data->GetPartValueB(0), 1.0f);
    EXPECT_EQ(data->GetUserIndex(), -1);
    // Starts with non-zero values so that the zeros below show that the call wrote to it.
    pm::Vec3 offset{1.0f, 2.0f, 3.0f};
    data->GetPartOffset(offset, 0);
    EXPECT_EQ(offset.x, 0.0f);
    EXPECT_EQ(offset.z, 0.0f);
    // Loft parts keep their path coordinates: the centre is zero and the box
    // that of the swept vertices.
    EXPECT_EQ(data->GetPartCentre(0)->z, 0.0f);
    EXPECT_NEAR(data->GetPartBoundingBox(0)->min.x, -2.0f, 1e-5f);
    EXPECT_NEAR(data->GetPartBoundingBox(0)->max.z, 90.0f, 1e-4f);
}

}  // namespace
}  // namespace loft_test
