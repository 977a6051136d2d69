/*
 * Builds static, skinned, loft and primitive mesh data from a model with the grid flag set, and
 * checks that copies of the part are strewn over a grid of cells as the random source dictates.
 * Each Make method seeds that source, creates the mesh and returns a ScatterData to read it
 * through. Expect then seeds the source again with the same value and repeats the draws to work
 * out places, vertices and bounds on its own. The two agree only while both draw in the same
 * order. Further tests cover grids that end in a fatal message and a model without the flag.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Helpers/Random.h"
#include "engine/mesh/BonesMeshData/BonesMeshDataPlatform.h"
#include "engine/mesh/BonesMeshData/BonesPartFile.h"
#include "engine/mesh/LoftMeshData/LoftMeshDataPlatform.h"
#include "engine/mesh/Mesh/ProjectModel.h"
#include "engine/mesh/PrimitiveMeshData/PrimitiveMeshDataPlatform.h"
#include "engine/mesh/StaticMeshData/StaticMeshDataPlatform.h"
#include "engine/mesh/tests/BonesTestSupport.h"
#include "engine/mesh/tests/LoftTestSupport.h"
#include "engine/mesh/tests/MeshFixture.h"
#include "engine/mesh/tests/PrimitiveTestSupport.h"
#include "platform/gfx_testing/RecordingDevice.h"
#include "platform/math/Math.h"
#include "platform/os/Fatal.h"

namespace mesh_test {
namespace {

namespace pm = platform::math;
using Tamber::tbProjectModel;
using Tamber::Mesh::tbScatterCell;

// What a test reads back of scatter-mode mesh data of any kind.
struct ScatterData {
    // The first part as the data keeps it: its vertices' positions and normals
    // around its centre, and that centre.
    std::vector<pm::Vec3> restPositions;
    std::vector<pm::Vec3> restNormals;
    pm::Vec3 centre;
    int triangles = 0;
    std::uint16_t firstIndex = 0;
    // Points into the mesh data, and the functions below hold pointers or references to it as
    // well, so a ScatterData is usable only while that mesh data lives.
    const std::vector<tbScatterCell>* cells = nullptr;
    pm::Box bounds;
    std::uint32_t stride = 0;
    // A function rather than a list of buffers, because the kinds reach their cell buffers through
    // different objects: the primitive data goes through GetBuffers, the others answer directly.
    std::function<platform::gfx::VertexBuffer*(int)> cellBuffer;
    platform::gfx::IndexBuffer* indices = nullptr;
    std::function<void(int)> setCellStream;
};

// A template because the kinds differ in vertex type. The position is taken component by
// component, which leaves out the w that a vertex may carry. The vertices must have been kept by
// the mesh data, since a static part's GetPartVertices answers null when no model asks for them.
template <class Vertex>
void ReadRest(ScatterData& out, const Vertex* vertices, int count) {
    for (int v = 0; v < count; ++v) {
        out.restPositions.push_back({vertices[v].position.x, vertices[v].position.y, vertices[v].position.z});
        out.restNormals.push_back(vertices[v].normal);
    }
}

// The position (with w) and the normal of every vertex of a cell's buffer.
struct CellVertex {
    pm::Vec4 position;
    pm::Vec3 normal;
};

// Copies the start of each vertex out of a locked buffer. Only the stride differs between kinds,
// so one reader serves vertices of 60 and 84 bytes. A null buffer gives an empty list, which the
// callers' size assertions then report.
std::vector<CellVertex> ReadCell(platform::gfx::VertexBuffer* buffer, std::uint32_t stride) {
    std::vector<CellVertex> vertices;
    if (buffer == nullptr) {
        return vertices;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(buffer->Lock());
    // The whole stride must fit before a vertex is read, so a shorter tail is ignored. Sixteen
    // vertices of 60 bytes make 960 bytes, and the last offset read is 900.
    for (std::size_t offset = 0; offset + stride <= buffer->ByteSize(); offset += stride) {
        CellVertex vertex;
        std::memcpy(&vertex.position, bytes + offset, sizeof(vertex.position));
        // The normal follows the four floats of the position, hence byte 16. Copying the fields
        // one at a time keeps the rest of the vertex out of CellVertex.
        std::memcpy(&vertex.normal, bytes + offset + 16, sizeof(vertex.normal));
        vertices.push_back(vertex);
    }
    buffer->Unlock();
    return vertices;
}

// The copies the test expects, drawn from the engine's random source in the
// order the scatter draws them, every cell's vertices and places.
struct ExpectedScatter {
    // Indexed by cell, row by row, and then by copy. The y of a place holds the world z, which is
    // how the places are compared with tbScatterCell's positions.
    std::vector<std::vector<pm::Vec2>> places;
    std::vector<std::vector<CellVertex>> cells;
    // Starts inside out, so the first vertex replaces both corners and no separate first-vertex
    // case is needed. This holds while coordinates stay within a million of zero.
    pm::Box bounds{{1e6f, 1e6f, 1e6f}, {-1e6f, -1e6f, -1e6f}};
};

// Needs the finished mesh data, because it reads the kept vertices and the centre from it. Every
// copy takes eight draws: two for the place, three for the scale and three for the rotation. For
// ScatterModel's 24 copies that is 192 draws, and one draw added, dropped or moved shifts every
// value after it.
ExpectedScatter Expect(const tbProjectModel& model, const ScatterData& data, std::uint32_t seed) {
    Tamber::SeedRand(seed);
    // A draw of 0 gives the low end of a range and a draw of 32767 gives exactly 1, so the high
    // end can be reached too.
    auto u = [] { return static_cast<float>(Tamber::Rand()) / 32767.0f; };
    auto between = [&](float low, float high) { return u() * (high - low) + low; };
    // The grid covers 160 units along each axis however many cells it has. With 3 x 2 cells of 2 x
    // 2 copies, a cell is about 53.33 wide and 80 deep, and the steps between copies are about
    // 26.67 and 40.
    const float width = 160.0f / static_cast<float>(model.gridColumns);
    const float depth = 160.0f / static_cast<float>(model.gridRows);
    const float stepX = width / static_cast<float>(model.cellColumns);
    const float stepZ = depth / static_cast<float>(model.cellRows);
    ExpectedScatter expected;
    for (int r = 0; r < model.gridRows; ++r) {
        for (int c = 0; c < model.gridColumns; ++c) {
            std::vector<pm::Vec2>& places = expected.places.emplace_back();
            std::vector<CellVertex>& cell = expected.cells.emplace_back();
            for (int k = 0; k < model.cellColumns * model.cellRows; ++k) {
                // The jitter stops one unit short of the step, so neighbouring copies' places stay
                // at least a unit apart on that axis. With a step of 26.67, column 0 reaches at
                // most 25.67 and column 1 begins at 26.67. Each draw is a statement of its own,
                // which fixes the order of the two.
                const float jitterX = u() * (stepX - 1.0f);
                const float jitterZ = u() * (stepZ - 1.0f);
                // Copies fill a cell along x first: with two columns, k = 2 is column 0 of row 1
                // and k = 3 is column 1 of row 1.
                const int column = k % model.cellColumns;
                const int row = k / model.cellColumns;
                const float x = static_cast<float>(c) * width + static_cast<float>(column) * stepX + jitterX;
                const float z = static_cast<float>(r) * depth + static_cast<float>(row) * stepZ + jitterZ;
                places.push_back({x, z});
                pm::Vec3 scale;
                scale.x = between(model.scatterScaleMin.x, model.scatterScaleMax.x);
                scale.y = between(model.scatterScaleMin.y, model.scatterScaleMax.y);
                scale.z = between(model.scatterScaleMin.z, model.scatterScaleMax.z);
                const float yaw = between(model.scatterRotationMin.x, model.scatterRotationMax.x);
                const float pitch = between(model.scatterRotationMin.y, model.scatterRotationMax.y);
                const float roll = between(model.scatterRotationMin.z, model.scatterRotationMax.z);
                // The order of the factors matters. The leftmost one puts the recentred part back
                // at its own centre, then the copy is turned and scaled about the origin and only
                // then moved to its place, so the place is neither turned nor scaled. Roll enters
                // with its sign reversed, and y gets no offset.
                const pm::Matrix placement = pm::Translation(data.centre) *
                                             pm::RotationYawPitchRoll(yaw, pitch, -roll) *
                                             pm::Scaling(scale) * pm::Translation(x, 0.0f, z);
                for (std::size_t v = 0; v < data.restPositions.size(); ++v) {
                    const pm::Vec3 p = pm::TransformCoord(data.restPositions[v], placement);
                    // A strewn vertex has w = 0, whereas a batched copy carries its slot number
                    // there.
                    cell.push_back(
                        {{p.x, p.y, p.z, 0.0f}, pm::TransformNormal(data.restNormals[v], placement)});
                    expected.bounds.min = pm::Minimize(expected.bounds.min, p);
                    expected.bounds.max = pm::Maximize(expected.bounds.max, p);
                }
            }
        }
    }
    return expected;
}

// 3 x 2 cells of 2 x 2 copies, each copy scaled and turned at random.
tbProjectModel ScatterModel() {
    tbProjectModel model;
    model.gridFlag = 1;
    // Five differs from the 2 x 2 = 4 copies in a cell, so the index buffer's size shows which of
    // the two counts the scatter went by.
    model.batchCopies = 5;
    model.gridColumns = 3;
    model.gridRows = 2;
    model.cellColumns = 2;
    model.cellRows = 2;
    // The limits differ on every axis, for the scale as for the rotation, so draws assigned to the
    // wrong axis would change the expected vertices.
    model.scatterScaleMin = {0.5f, 1.0f, 1.5f};
    model.scatterScaleMax = {2.0f, 3.0f, 4.0f};
    model.scatterRotationMin = {0.1f, -0.4f, 0.2f};
    model.scatterRotationMax = {1.3f, 0.6f, 0.9f};
    return model;
}

// Makes one mesh of the wanted kind per call and returns it in the common ScatterData form. The
// Make methods are public because the table in Kinds takes their addresses from outside the class.
class ScatterTest : public ::testing::Test {
public:
    ScatterTest() {
        // The quad lies off the origin, with its centre at x = 3 and y = 0.5, so placing a copy
        // without adding the centre back would show in the positions.
        m_Data.WritePart("Models/Tuft.stm", Quad(2.0f, 0.0f, 4.0f, 1.0f, 0.5f));
        m_Data.WriteBytes("Skins/Tuft.skn", Tamber::Mesh::WriteBonesPartFile(bones_test::TwoBoneSkin()));
    }

    ScatterData MakeStatic(const tbProjectModel& given) {
        tbProjectModel model = given;
        // 105 keeps the part's recentred vertices for the test to read.
        model.parts.push_back({L"Models\\Tuft.stm", {}, 105.0f});
        m_Models.push_back(model);
        const Tamber::tbMeshPartDesc part{L"Models\\Tuft.stm", {}, -1};
        // Seeding comes directly before the creation, so nothing set up earlier can use up draws
        // of the sequence that Expect repeats.
        Tamber::SeedRand(m_Seed);
        auto* data = dynamic_cast<Tamber::Mesh::tbStaticMeshDataPlatform*>(
            m_World.Meshes().CreateStaticMeshData(L"Tuft MD", {&part}, &m_Models.back(), 0.0f, 0, nullptr));
        return ReadLoaded(data, 60);
    }

    // Passes the model on unchanged: unlike the static kind, skinned data is read here without a
    // part entry asking it to keep its vertices.
    ScatterData MakeBones(const tbProjectModel& model) {
        m_Models.push_back(model);
        const Tamber::tbMeshPartDesc part{L"Skins\\Tuft.skn", {}, -1};
        Tamber::SeedRand(m_Seed);
        auto* data = dynamic_cast<Tamber::Mesh::tbBonesMeshDataPlatform*>(
            m_World.Meshes().CreateBonesMeshData(L"Tuft MD", {&part}, &m_Models.back(), 0.0f, 0, nullptr));
        return ReadLoaded(data, 84);
    }

    ScatterData MakeLoft(const tbProjectModel& model) {
        m_Models.push_back(model);
        // The path and the profile are made before the seeding below, so the sequence starts with
        // the creation of the mesh itself.
        auto* path = m_World.MakeStraightPath(L"Path", {0, 0, 0}, {0, 0, 3}, 1, 3);
        auto* profile = m_World.MakeFlatProfile(L"Profile", 2, 2, 0.5f, 0.25f);
        m_LoftDescs.push_back(loft_test::MakeDesc(L"Desc", {m_LoftRecords.Section(profile, 0.0f)},
                                                  m_LoftRecords.Levels({1.0f}), L"M"));
        Tamber::SeedRand(m_Seed);
        auto* data = dynamic_cast<Tamber::Mesh::tbLoftMeshDataPlatform*>(m_World.Meshes().CreateLoftMeshData(
            L"Tuft MD", path, {&m_LoftDescs.back()}, &m_Models.back(), 0, nullptr));
        ScatterData out = ReadPart(*data, data->GetPartIndices(0, 0), data->GetBoundingBox(), 60);
        out.cellBuffer = [data](int cell) { return data->GetCellVertexBuffer(cell); };
        out.indices = data->GetIndexBuffer(0);
        out.setCellStream = [data](int cell) { data->SetCellStream(cell); };
        // In scatter mode there is no single vertex buffer to bind. The vertices live in one
        // buffer per cell, selected through SetCellStream.
        EXPECT_EQ(data->GetVertexBuffer(), nullptr);
        return out;
    }

    ScatterData MakePrimitive(const tbProjectModel& model) {
        m_Models.push_back(model);
        m_PrimitiveDescs.push_back(
            m_PrimitiveRecords.Desc(L"Part", {m_PrimitiveRecords.Cylinder({1, 0, 2}, {1, 2, 2}, 0.5f, 4)}));
        Tamber::SeedRand(m_Seed);
        auto* data =
            dynamic_cast<Tamber::Mesh::tbPrimitiveMeshDataPlatform*>(m_World.Meshes().CreatePrimitiveMeshData(
                L"Tuft MD", {}, {}, {&m_PrimitiveDescs.back()}, nullptr, &m_Models.back(), 0, nullptr));
        ScatterData out = ReadPart(*data, data->GetPartIndices(0, 0), data->GetBoundingBox(), 60);
        const Tamber::Mesh::tbLevelMeshBuffers& buffers = data->GetBuffers();
        // Captures the mesh data's own buffers by reference, not a copy, so the function follows
        // the lifetime of the mesh data.
        out.cellBuffer = [&buffers](int cell) { return buffers.GetCellVertexBuffer(cell); };
        out.indices = buffers.GetIndexBuffer(0);
        out.setCellStream = [data](int cell) { data->SetCellStream(cell); };
        EXPECT_EQ(buffers.GetVertexBuffer(), nullptr);
        return out;
    }

protected:
    // The first part, the cells and the bounds of `data`.
    template <class Data>
    static ScatterData ReadPart(const Data& data, const std::uint16_t* indices, const pm::Box& bounds,
                                std::uint32_t stride) {
        // Indices and bounds arrive as arguments because their accessors differ: data loaded from
        // files has GetPartIndices(part) and GetBounds, the other kinds GetPartIndices(part,
        // level) and GetBoundingBox.
        ScatterData out;
        ReadRest(out, data.GetPartVertices(0), data.GetPartVertexCount(0));
        out.centre = *data.GetPartCentre(0);
        out.triangles = data.GetPartTriangleCount(0, 0);
        // Kept because a part's first triangle need not start at vertex 0. The index check adds
        // each copy's offset to this value.
        out.firstIndex = indices[0];
        out.cells = &data.GetScatterCells();
        out.bounds = bounds;
        out.stride = stride;
        return out;
    }
    // ReadPart and the buffers of data loaded from part files.
    template <class Data>
    static ScatterData ReadLoaded(Data* data, std::uint32_t stride) {
        ScatterData out = ReadPart(*data, data->GetPartIndices(0), data->GetBounds(), stride);
        out.cellBuffer = [data](int cell) { return data->GetCellVertexBuffer(cell); };
        out.indices = data->GetIndexBuffer();
        out.setCellStream = [data](int cell) { data->SetCellStream(cell); };
        EXPECT_EQ(data->GetVertexBuffer(), nullptr);
        return out;
    }

    std::uint32_t m_Seed = 4711;
    ScratchData m_Data;
    // Declared before m_World, which takes its address: members are built in this order and
    // destroyed in reverse, so the device outlives the world.
    platform::gfx::testing::RecordingDevice m_Device;
    loft_test::LoftWorld m_World{&m_Device};
    loft_test::LoftRecords m_LoftRecords;
    primitive_test::PrimitiveRecords m_PrimitiveRecords;
    // These are deques because creation is handed pointers to their elements. Adding at the end of
    // a deque leaves existing elements where they are, while a growing vector would move them.
    std::deque<Tamber::Mesh::tbLoftDesc> m_LoftDescs;
    std::deque<Tamber::Mesh::tbPrimitiveDesc> m_PrimitiveDescs;
    std::deque<tbProjectModel> m_Models;
};

// One row of the table that lets each test run over all kinds. The source name and line are the
// ones expected in that kind's fatal message.
struct Kind {
    const char* name;
    ScatterData (ScatterTest::*make)(const tbProjectModel&);
    std::string sourceName;
    int line;
};

const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds = {
        {"static", &ScatterTest::MakeStatic,
         "mesh/source/../Source/StaticMeshData/Win32/StaticMeshData_Win32", 62},
        {"skinned", &ScatterTest::MakeBones, "mesh/source/../Source/BonesMeshData/Win32/BonesMeshData_Win32",
         61},
        {"loft", &ScatterTest::MakeLoft, "mesh/source/../Source/LoftMeshData/Win32/LoftMeshData_Win32", 61},
        {"primitive", &ScatterTest::MakePrimitive,
         "mesh/source/../Source/PrimitiveMeshData/Win32/PrimitiveMeshData_Win32", 61},
    };
    return kinds;
}

// Compares cell by cell and copy by copy: first the drawn places, then every vertex in the cell's
// buffer, and last the stream binding, the overall bounds and the shared index buffer. An ASSERT
// that fails ends the whole test, so the kinds after it are not run.
TEST_F(ScatterTest, EveryKindStrewsItsCopiesOverTheCellsAsTheSeededDrawsPlaceThem) {
    const tbProjectModel model = ScatterModel();
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        const ScatterData data = (this->*kind.make)(model);
        // Without vertices the expected lists would be empty too, and the vertex comparisons would
        // pass having checked nothing.
        ASSERT_FALSE(data.restPositions.empty());
        const ExpectedScatter expected = Expect(model, data, m_Seed);
        ASSERT_EQ(data.cells->size(), 6u);
        for (std::size_t cell = 0; cell < 6; ++cell) {
            SCOPED_TRACE(cell);
            const tbScatterCell& scatter = (*data.cells)[cell];
            ASSERT_EQ(scatter.positions.size(), 4u);
            pm::Box cellBounds{{1e6f, 1e6f, 1e6f}, {-1e6f, -1e6f, -1e6f}};
            for (std::size_t k = 0; k < 4; ++k) {
                EXPECT_FLOAT_EQ(scatter.positions[k].x, expected.places[cell][k].x);
                EXPECT_FLOAT_EQ(scatter.positions[k].y, expected.places[cell][k].y);
            }
            const std::vector<CellVertex> placed =
                ReadCell(data.cellBuffer(static_cast<int>(cell)), data.stride);
            ASSERT_EQ(placed.size(), expected.cells[cell].size());
            for (std::size_t v = 0; v < placed.size(); ++v) {
                const CellVertex& want = expected.cells[cell][v];
                EXPECT_FLOAT_EQ(placed[v].position.x, want.position.x) << v;
                EXPECT_FLOAT_EQ(placed[v].position.y, want.position.y) << v;
                EXPECT_FLOAT_EQ(placed[v].position.z, want.position.z) << v;
                EXPECT_EQ(placed[v].position.w, 0.0f) << v;
                EXPECT_FLOAT_EQ(placed[v].normal.x, want.normal.x) << v;
                EXPECT_FLOAT_EQ(placed[v].normal.z, want.normal.z) << v;
                const pm::Vec3 p{want.position.x, want.position.y, want.position.z};
                cellBounds.min = pm::Minimize(cellBounds.min, p);
                cellBounds.max = pm::Maximize(cellBounds.max, p);
            }
            EXPECT_FLOAT_EQ(scatter.bounds.min.y, cellBounds.min.y);
            EXPECT_FLOAT_EQ(scatter.bounds.max.x, cellBounds.max.x);
            // Drops the calls recorded so far, so that the list below holds only what this one
            // binding issued.
            m_Device.ClearCalls();
            data.setCellStream(static_cast<int>(cell));
            EXPECT_EQ(m_Device.CallsStartingWith("SetStreamSource"),
                      std::vector<std::string>{"SetStreamSource 0 0 " + std::to_string(data.stride)});
        }
        // The data's bounds are the union of the placed copies.
        EXPECT_FLOAT_EQ(data.bounds.min.x, expected.bounds.min.x);
        EXPECT_FLOAT_EQ(data.bounds.min.y, expected.bounds.min.y);
        EXPECT_FLOAT_EQ(data.bounds.min.z, expected.bounds.min.z);
        EXPECT_FLOAT_EQ(data.bounds.max.x, expected.bounds.max.x);
        EXPECT_FLOAT_EQ(data.bounds.max.y, expected.bounds.max.y);
        EXPECT_FLOAT_EQ(data.bounds.max.z, expected.bounds.max.z);
        // One cell's four copies, each indexing its own block of vertices.
        ASSERT_NE(data.indices, nullptr);
        // Three indices of two bytes each make six bytes per triangle. The quad's two triangles in
        // four copies take 48 bytes, and every cell draws with this same buffer.
        EXPECT_EQ(data.indices->ByteSize(), static_cast<std::size_t>(4 * data.triangles * 6));
        const auto* indices = static_cast<const std::uint16_t*>(data.indices->Lock());
        const auto vertices = static_cast<int>(data.restPositions.size());
        for (int copy = 0; copy < 4; ++copy) {
            // With the quad's four vertices and two triangles, copy 2 begins at index 12 and its
            // first index is 8 higher than the part's own.
            EXPECT_EQ(indices[static_cast<std::ptrdiff_t>(copy) * 3 * data.triangles],
                      data.firstIndex + copy * vertices)
                << copy;
        }
        data.indices->Unlock();
        // A cell outside the grid binds nothing.
        m_Device.ClearCalls();
        // The grid has 3 x 2 = 6 cells, numbered 0 to 5, so 6 is the first number past the end.
        data.setCellStream(6);
        EXPECT_TRUE(m_Device.CallsStartingWith("SetStreamSource").empty());
    }
}

// Each case spoils one aspect of a fresh model, and all of them must end in the same message for a
// given kind. The message names the kind's source and line, not the setting at fault.
TEST_F(ScatterTest, AGridThatCannotBeLaidOutOrIndexedIsFatalWithTheKindsSourceAndLine) {
    struct Bad {
        const char* what;
        std::function<void(tbProjectModel&)> spoil;
    };
    const Bad bads[] = {
        {"no columns", [](tbProjectModel& m) { m.gridColumns = 0; }},
        {"no copies along z", [](tbProjectModel& m) { m.cellRows = 0; }},
        {"more copies than a cell's indices reach",
         [](tbProjectModel& m) {
             // That is 40000 copies per cell. The number itself fits in sixteen bits, but at four
             // vertices a copy the quad would need 160000 vertices, beyond the 65536 that such
             // indices can address.
             m.cellColumns = 200;
             m.cellRows = 200;
         }},
        {"more copies than any indices reach",
         [](tbProjectModel& m) {
             // Here the 90000 copies alone exceed 65536, so no part could fit, however few
             // vertices it had.
             m.cellColumns = 300;
             m.cellRows = 300;
         }},
    };
    for (const Kind& kind : Kinds()) {
        for (const Bad& bad : bads) {
            SCOPED_TRACE(std::string(kind.name) + ": " + bad.what);
            tbProjectModel model = ScatterModel();
            bad.spoil(model);
            EXPECT_EQ(platform::os::CaptureFatalMessage([&] { (this->*kind.make)(model); }),
                      "Error In File " + kind.sourceName + " At Line # " + std::to_string(kind.line));
        }
    }
}

// The grid and the scatter ranges stay set in the model, yet with the flag at 0 they have no
// effect: the data reports no cells and keeps a single vertex buffer with the batch copies in it.
TEST_F(ScatterTest, WithoutTheGridFlagTheCopiesKeepTheirSlotsInOneBuffer) {
    tbProjectModel model = ScatterModel();
    model.gridFlag = 0;
    model.batchCopies = 3;
    model.parts.push_back({L"Models\\Tuft.stm", {}, 105.0f});
    const Tamber::tbMeshPartDesc part{L"Models\\Tuft.stm", {}, -1};
    auto* data = dynamic_cast<Tamber::Mesh::tbStaticMeshDataPlatform*>(
        m_World.Meshes().CreateStaticMeshData(L"Tuft MD", {&part}, &model, 0.0f, 0, nullptr));
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(data->IsScatter());
    EXPECT_TRUE(data->GetScatterCells().empty());
    const std::vector<CellVertex> vertices = ReadCell(data->GetVertexBuffer(), 60);
    // Three copies of four vertices. Vertex 0 belongs to the first copy, in slot 1, and vertex 11
    // to the third, in slot 3.
    ASSERT_EQ(vertices.size(), 12u);
    EXPECT_EQ(vertices[0].position.w, 1.0f);
    EXPECT_EQ(vertices[11].position.w, 3.0f);
    // The bounds are those of the part as read: x 2 to 4, y 0 to 1.
    EXPECT_EQ(data->GetBounds().min.x, 2.0f);
    EXPECT_EQ(data->GetBounds().max.y, 1.0f);
}

}  // namespace
}  // namespace mesh_test
