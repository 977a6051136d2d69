/*
 * Checks static mesh data loaded from part files: recentring, counts, bounds, render values taken
 * from a model, and the way batched copies share one vertex and one index buffer. Most tests write
 * their parts through m_Data, call Create and read the result back through accessors or locked
 * buffers. Failing loads are run inside CaptureFatalMessage, after which the session is searched
 * to show that nothing stayed listed. Two tests at the end need no session and call the normal and
 * tangent functions directly.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/mesh/Mesh/ProjectModel.h"
#include "engine/mesh/StaticMeshData/StaticMeshBuild.h"
#include "engine/mesh/StaticMeshData/StaticMeshDataPlatform.h"
#include "engine/mesh/tests/MeshFixture.h"
#include "platform/gfx_testing/RecordingDevice.h"
#include "platform/os/Fatal.h"

namespace mesh_test {
namespace {

using Tamber::tbMeshPartDesc;
using Tamber::tbProjectModel;
using Tamber::Mesh::tbStaticMeshDataPlatform;
using Tamber::Mesh::tbStaticMeshVertex;

class StaticMeshDataTest : public ::testing::Test {
protected:
    StaticMeshDataTest() : m_Session(&m_Device) {}

    // Gives every part the same offset, (1, 2, 3), and passes the model through by address, so a
    // test that supplies one has to keep it alive while it uses the data. The result is null if
    // the cast finds another type or no object at all.
    tbStaticMeshDataPlatform* Create(const std::wstring& name, const std::vector<std::wstring>& files,
                                     const tbProjectModel* model = nullptr, float distance = 0.0f) {
        std::vector<tbMeshPartDesc> parts;
        parts.reserve(files.size());
        for (const std::wstring& file : files) {
            parts.push_back({file, {1.0f, 2.0f, 3.0f}, -1});
        }
        // The pointers are taken once all descriptors are in place, and they stay valid only until
        // this function returns.
        std::vector<const tbMeshPartDesc*> pointers;
        pointers.reserve(parts.size());
        for (const tbMeshPartDesc& part : parts) {
            pointers.push_back(&part);
        }
        return dynamic_cast<tbStaticMeshDataPlatform*>(
            m_Session.Meshes()->CreateStaticMeshData(name, pointers, model, distance, 0, nullptr));
    }

    // The w of the first vertex of every part copy in the vertex buffer.
    std::vector<int> SlotsOfCopies(tbStaticMeshDataPlatform& data) {
        auto* bytes = static_cast<const std::uint8_t*>(data.GetVertexBuffer()->Lock());
        std::vector<int> slots;
        std::size_t vertex = 0;
        // The buffer holds all parts of copy 0, then all parts of copy 1, and so on, so the copies
        // form the outer loop. The position advances by each part's own vertex count. With three
        // quads, copy 1 begins at vertex 12, which is byte 720.
        for (int copy = 0; copy < data.GetBatchCopies(); ++copy) {
            for (int part = 0; part < data.GetPartCount(); ++part) {
                tbStaticMeshVertex first;
                // Copied out rather than read through a cast pointer, because the locked memory is
                // plain bytes.
                std::memcpy(&first, bytes + vertex * sizeof(tbStaticMeshVertex), sizeof(first));
                slots.push_back(static_cast<int>(first.position.w));
                vertex += static_cast<std::size_t>(data.GetPartVertexCount(part));
            }
        }
        data.GetVertexBuffer()->Unlock();
        return slots;
    }

    ScratchData m_Data;
    platform::gfx::testing::RecordingDevice m_Device;
    MeshSession m_Session;
};

// The box has 24 vertices, four for each of six faces, and 12 triangles. At 60 bytes a vertex and
// two bytes an index the buffers take 1440 and 72 bytes. With no model given, the remaining values
// are the defaults.
TEST_F(StaticMeshDataTest, TheGeneratedUnitBoxLoadsRecentredWithItsCountsAndDefaults) {
    tbStaticMeshDataPlatform* data = Create(L"Box MD", {L"Models\\BoxUnit.stm"}, nullptr, 12.5f);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetPartCount(), 1);
    EXPECT_EQ(data->GetPartVertexCount(0), 24);
    EXPECT_EQ(data->GetPartTriangleCount(0, 3), 12);
    EXPECT_EQ(data->GetPartBoundingBox(0)->min.x, -0.5f);
    EXPECT_EQ(data->GetPartBoundingBox(0)->max.y, 0.5f);
    EXPECT_EQ(data->GetPartCentre(0)->z, 0.0f);
    EXPECT_EQ(data->GetLODDistance(), 12.5f);
    EXPECT_EQ(data->IsDrawable(), 1);
    EXPECT_EQ(data->GetBatchCopies(), 1);
    EXPECT_EQ(data->GetModelKind(), 2);
    EXPECT_EQ(data->GetSettingA(), 2);
    EXPECT_EQ(data->GetSettingC(), 5);
    EXPECT_EQ(data->GetUserIndex(), -1);
    EXPECT_EQ(data->GetModelVector().x, 1.0f);
    // A part file keeps no geometry without a model that asks for it.
    EXPECT_EQ(data->GetPartVertices(0), nullptr);
    EXPECT_EQ(data->GetVertexBuffer()->ByteSize(), 24u * 60u);
    EXPECT_EQ(data->GetIndexBuffer()->ByteSize(), 36u * 2u);
}

TEST_F(StaticMeshDataTest, PartIndicesOutsideTheListFallBackOrAnswerZero) {
    m_Data.WritePart("Models/A.stm", Quad(0, 0, 2, 2));
    m_Data.WritePart("Models/B.stm", Quad(10, 10, 14, 12));
    tbStaticMeshDataPlatform* data = Create(L"AB MD", {L"Models\\A.stm", L"Models\\B.stm"});
    ASSERT_NE(data, nullptr);
    // With two parts, -1 lies just below the list and 2 just past it. Box and centre answer with
    // part 0's own object, as the equal pointers show, while counts and values answer 0.
    for (int index : {-1, 2}) {
        EXPECT_EQ(data->GetPartBoundingBox(index), data->GetPartBoundingBox(0)) << index;
        EXPECT_EQ(data->GetPartCentre(index), data->GetPartCentre(0)) << index;
        EXPECT_EQ(data->GetPartVertexCount(index), 0) << index;
        EXPECT_EQ(data->GetPartValueA(index), 0) << index;
    }
    // A refused write returns 0 and leaves the existing parts alone, so part 1 still has its
    // initial 1.
    EXPECT_EQ(data->SetPartValueB(2, 2.0f), 0);
    EXPECT_EQ(data->GetPartValueB(1), 1.0f);
    EXPECT_EQ(data->SetPartValueB(1, 2.0f), 1);
    EXPECT_EQ(data->GetPartValueB(1), 2.0f);
    // Part B runs from (10, 10) to (14, 12), so its centre is (12, 11). Its box is stored relative
    // to that centre, which makes the left edge 10 - 12 = -2.
    EXPECT_EQ(data->GetPartCentre(1)->x, 12.0f);
    EXPECT_EQ(data->GetPartCentre(1)->y, 11.0f);
    EXPECT_EQ(data->GetPartBoundingBox(1)->min.x, -2.0f);
    platform::math::Vec3 offset;
    data->GetPartOffset(offset, 1);
    EXPECT_EQ(offset.z, 3.0f);
}

TEST_F(StaticMeshDataTest, ThreePartsInTenCopiesRunTheSlotsOneToFourteenAgainAndAgain) {
    for (const char* name : {"Models/P0.stm", "Models/P1.stm", "Models/P2.stm"}) {
        m_Data.WritePart(name, Quad(0, 0, 1, 1));
    }
    tbProjectModel model;
    model.batchCopies = 10;
    // The other slot modulus no longer changes anything: batches upload 14.
    model.slotModulusKind = 3;
    tbStaticMeshDataPlatform* data =
        Create(L"Slots MD", {L"Models\\P0.stm", L"Models\\P1.stm", L"Models\\P2.stm"}, &model);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->GetBatchCopies(), 10);
    std::vector<int> expected;
    expected.reserve(30);
    // Elements are counted through the parts of each copy in turn, and the slot depends on that
    // running number alone. Element 13 gets slot 14, element 14 starts again at 1 in the middle of
    // the list, and element 29 ends on slot 2.
    for (int element = 0; element < 30; ++element) {
        expected.push_back(element % 14 + 1);
    }
    EXPECT_EQ(SlotsOfCopies(*data), expected);

    // Copy k of part p indexes the k-th block of four vertices.
    const auto* indices = static_cast<const std::uint16_t*>(data->GetIndexBuffer()->Lock());
    for (int block = 0; block < 30; ++block) {
        // A quad has six indices, so block 7 starts at index 42. Its first index is 28 and its
        // third is 30, both within its own four vertices.
        EXPECT_EQ(indices[static_cast<std::ptrdiff_t>(block) * 6], 4 * block) << block;
        EXPECT_EQ(indices[static_cast<std::ptrdiff_t>(block) * 6 + 2], 4 * block + 2) << block;
    }
    data->GetIndexBuffer()->Unlock();
}

TEST_F(StaticMeshDataTest, CopiesAreCutToWhatSixteenBitIndicesReach) {
    Tamber::Mesh::tbPartGeometry big;
    for (int i = 0; i < 10000; ++i) {
        tbStaticMeshVertex vertex{};
        const int column = i % 100;
        const int row = i / 100;
        vertex.position = {static_cast<float>(column), static_cast<float>(row), 0.0f, 0.0f};
        big.vertices.push_back(vertex);
    }
    // One triangle is enough, since the vertex count sets the limit. Its corners are (0, 0), (1,
    // 0) and (0, 1) of the 100-wide grid, so it has an area.
    big.indices = {0, 1, 100};
    m_Data.WritePart("Models/Big.stm", big);
    tbProjectModel model;
    model.batchCopies = 10;
    tbStaticMeshDataPlatform* data = Create(L"Big MD", {L"Models\\Big.stm"}, &model);
    ASSERT_NE(data, nullptr);
    // Sixteen-bit indices address 65536 vertices, and 65536 / 10000 leaves room for six whole
    // copies. The other four are dropped without an error.
    EXPECT_EQ(data->GetBatchCopies(), 6);
    EXPECT_EQ(data->GetVertexBuffer()->ByteSize(), 6u * 10000u * 60u);
}

TEST_F(StaticMeshDataTest, APartSetBeyondSixteenBitIndicesIsRefusedNamingThePartAndNothingIsKept) {
    Tamber::Mesh::tbPartGeometry half;
    // One such part would fit, but two make 80000 vertices. Here a single copy of the set is
    // already too large, so lowering the number of copies cannot help and the load is refused.
    half.vertices.resize(40000);
    half.indices = {0, 1, 2};
    m_Data.WritePart("Models/Half.stm", half);
    const std::string message = platform::os::CaptureFatalMessage([&] {
        Create(L"Over MD", {L"Models\\Half.stm", L"Models\\Half.stm"});
    });
    EXPECT_EQ(message, "Static Mesh did not load: Models\\Half.stm\n");
    EXPECT_EQ(m_Session.Meshes()->FindStaticMeshData(L"Over MD"), nullptr);
}

TEST_F(StaticMeshDataTest, BadPartFilesAreFatalWithTheirTextsAndLeaveNothingListed) {
    std::vector<std::uint8_t> truncated = Tamber::Mesh::WritePartFile(Quad(0, 0, 1, 1));
    // Removing three bytes leaves a file with a proper start but an incomplete end, a different
    // failure from the empty file below.
    truncated.resize(truncated.size() - 3);
    m_Data.WriteBytes("Models/Truncated.stm", truncated);
    m_Data.WriteBytes("Models/Empty.stm", {});
    m_Data.WritePart("Models/Good.stm", Quad(0, 0, 1, 1));
    struct Case {
        std::wstring file;
        std::string message;
    };
    // Files that open but cannot be read are named in the message. The missing file, which is
    // never written, gives a fixed text without its name or a line break.
    const Case cases[] = {
        {L"Models\\Truncated.stm", "Static Mesh did not load: Models\\Truncated.stm\n"},
        {L"Models\\Empty.stm", "Static Mesh did not load: Models\\Empty.stm\n"},
        {L"Models\\Missing.stm", "Unable to open mesh file"},
    };
    for (const Case& bad : cases) {
        // A good part before the bad one is not kept either.
        EXPECT_EQ(platform::os::CaptureFatalMessage([&] {
                      Create(L"Bad MD", {L"Models\\Good.stm", bad.file});
                  }),
                  bad.message);
        EXPECT_EQ(m_Session.Meshes()->FindStaticMeshData(L"Bad MD"), nullptr);
    }
    // Looks at the whole list, so an entry left behind under any name would show as well.
    EXPECT_EQ(m_Session.Meshes()->GetStaticMeshDataList().Size(), 0u);
}

TEST_F(StaticMeshDataTest, AModelAsksToKeepAPartsGeometryWithTheValue105) {
    m_Data.WritePart("Models/Kept.stm", Quad(4, 4, 6, 8));
    tbProjectModel model;
    model.parts.push_back({L"Models\\Kept.stm", {}, 105.0f});
    tbStaticMeshDataPlatform* data = Create(L"Kept MD", {L"Models\\Kept.stm"}, &model);
    ASSERT_NE(data, nullptr);
    const tbStaticMeshVertex* vertices = data->GetPartVertices(0);
    ASSERT_NE(vertices, nullptr);
    // Recentred: the first corner (4, 8) less the centre (5, 6).
    EXPECT_EQ(vertices[0].position.x, -1.0f);
    EXPECT_EQ(vertices[0].position.y, 2.0f);
    // The sixth index closes the quad's second triangle. The indices are kept together with the
    // vertices.
    EXPECT_EQ(data->GetPartIndices(0)[5], 3);
}

// Each value set here differs from what data without a model reports where that is tested above,
// as with settingC: 11 against the default 5. A value that was not taken over would therefore be
// noticed.
TEST_F(StaticMeshDataTest, TheModelsValuesAndItsFirstLayerSetTheRenderValues) {
    m_Data.WritePart("Models/Quad.stm", Quad(0, 0, 1, 1));
    tbProjectModel model;
    model.layers.push_back({18, 0, 2, 1, 1, 40});
    model.gridFlag = 1;
    model.batchCopies = 4;
    model.partValue = 9;
    model.settingC = 11;
    model.block[0] = 77;
    tbStaticMeshDataPlatform* data = Create(L"Model MD", {L"Models\\Quad.stm"}, &model);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetAlphaBlendEnable(), 1);
    EXPECT_EQ(data->GetSrcBlend(), 5);
    EXPECT_EQ(data->GetDestBlend(), 6);
    EXPECT_EQ(data->GetAlphaTestEnable(), 1);
    EXPECT_EQ(data->GetAlphaRef(), 40);
    // With the grid flag set, the model's batchCopies of 4 is not used.
    EXPECT_EQ(data->GetBatchCopies(), 1);
    EXPECT_EQ(data->GetPartValueA(0), 9);
    EXPECT_EQ(data->GetSettingC(), 11);
    EXPECT_EQ(data->GetModelBlock()[5], 0u);
    // The model's block begins at entry 6 of the data's block, so block[0] lands there and the
    // entry before it stays 0.
    EXPECT_EQ(data->GetModelBlock()[6], 77u);
    // The data refers to the caller's model itself and not to a copy.
    EXPECT_EQ(data->GetModel(), &model);
}

TEST(StaticMeshBuildTest, ASharedVertexKeepsTheNormalAndBinormalOfTheLastTriangle) {
    Tamber::Mesh::tbPartGeometry part;
    auto vertex = [](float x, float y, float z, float u, float v) {
        tbStaticMeshVertex made{};
        made.position = {x, y, z, 0.0f};
        made.uv = {u, v};
        return made;
    };
    // Two triangles sharing vertices 0 and 2: one in the x-y plane, one in the x-z plane.
    part.vertices = {vertex(0, 0, 0, 0, 0), vertex(0, 1, 0, 0, 1), vertex(1, 0, 0, 1, 0),
                     vertex(0, 0, 1, 0, 1)};
    part.indices = {0, 1, 2, 0, 2, 3};
    // The second triangle overwrites what the first stored at the shared vertices 0 and 2; nothing
    // is averaged. Vertices 1 and 3 belong to one triangle each.
    Tamber::Mesh::ComputeNormalsAndFrames(part);
    // The normal is the cross product of the edges from the first corner. For the first triangle
    // (0, 1, 0) x (1, 0, 0) = (0, 0, -1), and for the second (1, 0, 0) x (0, 0, 1) = (0, -1, 0).
    EXPECT_EQ(part.vertices[1].normal.z, -1.0f);
    EXPECT_EQ(part.vertices[0].normal.y, -1.0f);
    EXPECT_EQ(part.vertices[2].normal.y, -1.0f);
    // The binormal follows the direction in which v grows: z in the second triangle, which vertex
    // 0 takes, and y in the first, which vertex 1 keeps.
    EXPECT_EQ(part.vertices[0].binormal.z, 1.0f);
    EXPECT_EQ(part.vertices[1].binormal.y, 1.0f);
}

TEST(StaticMeshBuildTest, ADegenerateTextureMappingGivesTheFrameWithoutDividing) {
    platform::math::Vec3 tangent;
    platform::math::Vec3 binormal;
    // All three corners share one uv: d = 0, so f = 1 and both vectors are zero.
    Tamber::Mesh::ComputeTriangleTangentFrame({0, 0, 0}, {2, 0, 0}, {0, 3, 0}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                              {0.5f, 0.5f}, tangent, binormal);
    // With all uv differences at zero the sums are zero before scaling, so the results are plain
    // zeros and not infinities or NaN.
    EXPECT_EQ(tangent.x, 0.0f);
    EXPECT_EQ(binormal.y, 0.0f);
    // u along x over two units and v along y over three: d = 1 x 1, T = e1 dv2 = (2, 0, 0).
    Tamber::Mesh::ComputeTriangleTangentFrame({0, 0, 0}, {2, 0, 0}, {0, 3, 0}, {0, 0}, {1, 0}, {0, 1},
                                              tangent, binormal);
    // The lengths 2 and 3 are those of the triangle's edges, so this function does not normalise
    // its results. Both outputs are overwritten by the second call.
    EXPECT_EQ(tangent.x, 2.0f);
    EXPECT_EQ(binormal.y, 3.0f);
}

}  // namespace
}  // namespace mesh_test
