/*
 * Checks billboard mesh data on a recording device, by reading back its buffers, shader constants
 * and logged calls instead of pixels. Ordinary data keeps copies of one quad in a shared buffer,
 * and Render sends the camera or screen constants. Scatter data instead strews quads over a grid
 * of cells, and PlaceOnTerrain decides per instance which of them stand and at what height. The
 * stub terrains supply the ground, slope and maps for that decision. Its result hangs on the
 * instance's reference, from which GetCellColours and the Heights helper read the cell streams.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/Helpers/Random.h"
#include "engine/mesh/BillboardMeshData/BillboardMeshDataPlatform.h"
#include "engine/mesh/Mesh/ProjectModel.h"
#include "engine/mesh/tests/MeshFixture.h"
#include "engine/terrain/interfaces/ITerrain.h"
#include "engine/terrain/interfaces/ITerrainMeshData.h"
#include "platform/framework/MessageBox.h"
#include "platform/gfx_testing/RecordingDevice.h"
#include "platform/math/Math.h"
#include "platform/os/Fatal.h"

namespace mesh_test {
namespace {

namespace pm = platform::math;
using Tamber::tbInstance;
using Tamber::Mesh::tbBillboardCellColours;
using Tamber::Mesh::tbBillboardCellVertex;
using Tamber::Mesh::tbBillboardMeshDataPlatform;
using Tamber::Mesh::tbBillboardVertex;

// The contents of a buffer of the null device, as records of `Record`.
template <class Record, class Buffer>
std::vector<Record> Contents(Buffer* buffer) {
    std::vector<Record> records;
    // A missing buffer reads as no records; Heights relies on this to recognise cells that have no
    // stream.
    if (buffer == nullptr) {
        return records;
    }
    // The division drops an incomplete record at the end, so the copy below stays within the
    // buffer. The bytes are copied as they are, so Record must be trivially copyable and match the
    // buffer's layout.
    records.resize(buffer->ByteSize() / sizeof(Record));
    const void* bits = buffer->Lock();
    std::memcpy(records.data(), bits, records.size() * sizeof(Record));
    buffer->Unlock();
    return records;
}

// Ground at height 0 whose every point has the same slope, with one group
// whose mesh data holds no patches and no maps.
class SlopedTerrain : public Tamber::Terrain::tbITerrain,
                      public Tamber::Terrain::tbITerrainGroup,
                      public Tamber::Terrain::tbITerrainMeshData {
public:
    // The slope is in the same unit as the limit passed to PlaceOnTerrain, degrees.
    explicit SlopedTerrain(float slope = 0.0f) : m_Slope(slope) {}

    int CreateInstance(const platform::math::Vec3&, const platform::math::Vec3&,
                       std::vector<tbInstance*>&) override {
        return 1;
    }
    int GetInstanceCount() const override { return 0; }
    tbInstance* GetInstance(int) const override { return nullptr; }
    // The scatter asks heights only.
    Tamber::tbPickResult& IntersectRay(Tamber::tbPickResult& result, const Tamber::tbPickRay&) override {
        return result = Tamber::tbPickResult{};
    }
    // The position is ignored, so the result of a placement does not depend on where the random
    // scatter put a quad.
    int GetHeight(float& height, float& slope, float, float) const override {
        height = 0.0f;
        slope = m_Slope;
        return 1;
    }
    int GetGroupCount() const override { return 1; }
    // One object plays the terrain, its group and the group's mesh data, so GetGroup and
    // GetMeshData both lead back to it and nothing has to be allocated or freed.
    const tbITerrainGroup* GetGroup(int) const override { return this; }
    int SetActive(int) override { return 1; }
    int IsActive() const override { return 1; }
    int Unload() override { return 0; }

    Tamber::Material::tbIMaterial* GetMaterial() const override { return nullptr; }
    // The interface hands out a non-const pointer from a const method, hence the cast.
    tbITerrainMeshData* GetMeshData() const override { return const_cast<SlopedTerrain*>(this); }

    int GetPatchCount() const override { return 0; }
    const platform::math::Box* GetPatch(int) const override { return &m_Box; }
    int RenderPatch(int, float, float, float, float, float, float) override { return 1; }
    // Differs from the overload above only by being const; the two come from different base
    // interfaces and both need an override.
    Tamber::tbPickResult& IntersectRay(Tamber::tbPickResult& result,
                                       const Tamber::tbPickRay&) const override {
        result = {};
        return result;
    }
    // Only the height map has a size here. The second and third maps report 0 x 0 and a result of
    // 0, which is how this stub says that they do not exist.
    int GetHeightMapSize(int& width, int& height) const override { return Size(16, width, height, 1); }
    int GetSecondMapSize(int& width, int& height) const override { return Size(0, width, height, 0); }
    int GetSecondMapData(const float*& texels) const override { return Texels(nullptr, texels, 0); }
    int GetThirdMapSize(int& width, int& height) const override { return Size(0, width, height, 0); }
    int GetThirdMapData(const float*& texels) const override { return Texels(nullptr, texels, 0); }

protected:
    // The outputs are written even when ok is 0, so a caller never sees stale sizes.
    static int Size(int size, int& width, int& height, int ok) {
        width = size;
        height = size;
        return ok;
    }
    static int Texels(const float* data, const float*& texels, int ok) {
        texels = data;
        return ok;
    }

private:
    float m_Slope;
    platform::math::Box m_Box;
};

// A terrain of the height-map size 16 x 16 (150 x 150 units, corner at
// (-75, -75)) with 2 x 2 mask and 1 x 1 colour maps, whose mask texels are
// 80 units square: a scatter instance at (-75, y, -75) on a 2 x 2 grid has
// cell (r, c) under mask texel (r, c).
class MappedTerrain : public SlopedTerrain {
public:
    // colourSize is both the edge length and the result, so setting it to 0 makes the size query
    // fail.
    int GetSecondMapSize(int& width, int& height) const override {
        return Size(1, width, height, colourSize);
    }
    // Despite its name, colourTexels is the result to return and not a count; the pointer is
    // handed out even when it is 0. maskTexels works the same way for the mask.
    int GetSecondMapData(const float*& texels) const override {
        return Texels(colour.data(), texels, colourTexels);
    }
    int GetThirdMapSize(int& width, int& height) const override { return Size(2, width, height, 1); }
    int GetThirdMapData(const float*& texels) const override {
        return Texels(mask.data(), texels, maskTexels);
    }

    // Four texels of four floats each, all black until SetMask is called.
    std::vector<float> mask = std::vector<float>(16, 0.0f);
    // A single texel whose four different values show which channel ends up where.
    std::vector<float> colour = {0.25f, 0.5f, 0.75f, 1.0f};
    int colourSize = 1;
    int colourTexels = 1;
    int maskTexels = 1;

    // Texels are numbered row by row: texel 2 is row 1, column 0 and fills elements 8 to 10. The
    // fourth channel stays as it was.
    void SetMask(int texel, float r, float g, float b) {
        mask[std::size_t{4} * texel] = r;
        mask[std::size_t{4} * texel + 1] = g;
        mask[std::size_t{4} * texel + 2] = b;
    }
};

class BillboardMeshDataTest : public ::testing::Test {
protected:
    tbBillboardMeshDataPlatform* Make(const std::wstring& name, const Tamber::tbProjectModel* model,
                                      int screenSpace = 0) {
        // The tests need buffers and cells that only the platform class offers, so the interface
        // pointer is cast down; a failed cast gives null.
        return dynamic_cast<tbBillboardMeshDataPlatform*>(
            m_Session.Meshes()->CreateBillboardMeshData(name, screenSpace, model, 0, nullptr));
    }
    // start and count are in registers of four floats, so a count of 18 returns 72 values.
    std::vector<float> VertexConstants(int start, int count) const {
        std::vector<float> values(static_cast<std::size_t>(4 * count));
        m_Device.GetVertexShaderConstants(start, values.data(), count);
        return values;
    }
    // A grid of 2 x 2 cells with 2 x 3 quads each, 24 quads in all, from 1 to 3 wide and 2 to 4
    // high. batchCopies is set as well so that a test can see the scatter ignore it.
    static Tamber::tbProjectModel Scatter() {
        Tamber::tbProjectModel model;
        model.gridFlag = 1;
        model.batchCopies = 8;
        model.gridColumns = 2;
        model.gridRows = 2;
        model.cellColumns = 2;
        model.cellRows = 3;
        model.scatterScaleMin = {1.0f, 2.0f, 1.0f};
        model.scatterScaleMax = {3.0f, 4.0f, 1.0f};
        return model;
    }
    // The height above the instance of every quad of every cell, -1 for a
    // cell with no stream.
    static std::vector<float> Heights(const tbInstance& instance, const tbBillboardMeshDataPlatform& data) {
        std::vector<float> heights;
        const tbBillboardCellColours* colours = tbBillboardMeshDataPlatform::GetCellColours(instance);
        // An instance without colours skips the loop and returns an empty list, which differs from
        // a list of -1 entries for cells without quads.
        for (int cell = 0; colours != nullptr && cell < data.GetCellCount(); ++cell) {
            const auto stream =
                Contents<tbBillboardCellVertex>((*colours)[static_cast<std::size_t>(cell)].buffer.get());
            if (stream.empty()) {
                heights.push_back(-1.0f);
            }
            // Each quad has four vertices, and only the height of the first is taken.
            for (std::size_t i = 0; i < stream.size(); i += 4) {
                heights.push_back(stream[i].height);
            }
        }
        return heights;
    }

    ScratchData m_Data;
    platform::gfx::testing::RecordingDevice m_Device;
    // Declared after the device because it is initialised with its address; members are destroyed
    // in reverse order, so the session also goes before the device.
    MeshSession m_Session{&m_Device};
    Tamber::tbInstance m_Instance{{}, L"Patch", {0.0f, 5.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 1};
};

TEST_F(BillboardMeshDataTest, WithoutADescTheConstructorIsFatal) {
    // The capture turns the fatal error into a returned string, so the test process goes on and
    // can compare it.
    EXPECT_EQ(platform::os::CaptureFatalMessage([] { tbBillboardMeshDataPlatform data(nullptr); }),
              "BillboardMeshData constructor error");
}

TEST_F(BillboardMeshDataTest, EveryCopyIsAUnitQuadAtTheOriginWithItsSlot) {
    Tamber::tbProjectModel model;
    model.batchCopies = 16;
    tbBillboardMeshDataPlatform* data = Make(L"Sparks MD", &model);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetPartCount(), 1);
    EXPECT_EQ(data->GetBatchCopies(), 16);
    EXPECT_EQ(data->GetPartVertexCount(0), 4);
    EXPECT_EQ(data->GetPartTriangleCount(0, 0), 2);
    // The box reaches 1.5 although the corners checked below reach only 0.5, so it must not be
    // derived from them.
    EXPECT_EQ(data->GetPartBoundingBox(0)->max.x, 1.5f);
    EXPECT_EQ(data->GetPartBoundingBox(0)->min.y, -1.5f);
    EXPECT_EQ(data->IsDrawable(), 1);

    const auto vertices = Contents<tbBillboardVertex>(data->GetVertexBuffer());
    // 16 copies of 4 vertices.
    ASSERT_EQ(vertices.size(), 64u);
    // Block 2's corners: (0, 1), (0, 0), (1, 0), (1, 1).
    const float uv[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    const float corner[4][2] = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
    // The shape lies only in the corner field; the position is zero for every vertex, so quads
    // differ by their slot alone. Slots repeat after ten copies: vertex 43 belongs to copy 10 and
    // has slot 0, vertex 63 to copy 15 and has slot 5.
    for (std::size_t v = 0; v < vertices.size(); ++v) {
        const tbBillboardVertex& vertex = vertices[v];
        const std::size_t i = v % 4;
        EXPECT_EQ(vertex.position.x, 0.0f);
        EXPECT_EQ(vertex.position.w, 0.0f);
        EXPECT_EQ(vertex.color.x, 1.0f);
        EXPECT_EQ(vertex.color.w, static_cast<float>((v / 4) % 10)) << v;
        EXPECT_EQ(vertex.texCoord.x, uv[i][0]);
        EXPECT_EQ(vertex.texCoord.y, uv[i][1]);
        EXPECT_EQ(vertex.texCoord.w, 1.0f);
        EXPECT_EQ(vertex.corner.x, corner[i][0]);
        EXPECT_EQ(vertex.corner.y, corner[i][1]);
    }
    const auto indices = Contents<std::uint16_t>(data->GetIndexBuffer());
    // Six indices per copy, and each copy's are the previous one's plus 4. The last copy starts at
    // vertex 60, so the final index is 63.
    ASSERT_EQ(indices.size(), 96u);
    EXPECT_EQ(std::vector<std::uint16_t>(indices.begin(), indices.begin() + 12),
              (std::vector<std::uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    EXPECT_EQ(indices.back(), 63);
}

TEST_F(BillboardMeshDataTest, TheFrameValueTwoTakesTheCornersOfBlockThreeAndCopiesStopAtSixteenBitIndices) {
    Tamber::tbProjectModel model;
    model.billboardFrame = 2.0f;
    model.batchCopies = 20000;
    tbBillboardMeshDataPlatform* data = Make(L"Cards MD", &model);
    // A 16-bit index reaches 65536 vertices, which at four per quad is 16384 copies; the last of
    // them ends at index 65535. The 20000 asked for are cut to that.
    EXPECT_EQ(data->GetBatchCopies(), 16384);
    const auto& quad = data->GetPartVertices();
    ASSERT_EQ(quad.size(), 4u);
    // The texture coordinates that are 1 in the default frame become 0.2 here, while those at 0
    // stay.
    EXPECT_FLOAT_EQ(quad[0].texCoord.y, 0.2f);
    EXPECT_FLOAT_EQ(quad[2].texCoord.x, 0.2f);
    EXPECT_EQ(quad[1].texCoord.x, 0.0f);
}

TEST_F(BillboardMeshDataTest, ScreenSpaceDataSetsOnlyTheScreenScale) {
    tbBillboardMeshDataPlatform* data = Make(L"Picture MD", nullptr, 1);
    // Drops the calls recorded while the data was created, so that the lists below hold only what
    // Render did.
    m_Device.ClearCalls();
    data->Render(0);
    EXPECT_EQ(m_Device.CallsStartingWith("SetVertexShaderConstants"),
              std::vector<std::string>{"SetVertexShaderConstants g_vScreenScale 1"});
    EXPECT_TRUE(m_Device.CallsStartingWith("SetPixelShaderConstants").empty());
    // The reciprocals of a 640 x 480 screen, followed by the factor and offset that carry the
    // range 0 to 1 onto -1 to 1.
    EXPECT_EQ(VertexConstants(66, 1), (std::vector<float>{1.0f / 640.0f, 1.0f / 480.0f, 2.0f, -1.0f}));
}

TEST_F(BillboardMeshDataTest, WorldDataSetsTheCameraAxesNoWindAndTheScaleFactors) {
    // Turned about two axes, so that swapped rows and columns of the view matrix would give
    // different numbers.
    Tamber::tbICamera* camera = Tamber::Camera::tbCameraManager::GetInstance()->CreateCamera(
        L"Eye", {1.0f, 2.0f, 3.0f}, {0.3f, 0.2f, 0.0f}, 1.0f, 100.0f, 1.0f, 1.0f, 0, nullptr);
    const pm::Matrix& view = camera->GetViewMatrix();
    for (int upright : {0, 1}) {
        Tamber::tbProjectModel model;
        model.billboardUpright = upright;
        model.billboardScaleA = 2.0f;
        model.billboardScaleB = 3.0f;
        tbBillboardMeshDataPlatform* data = Make(L"Trees " + std::to_wstring(upright), &model);
        data->Render(0);
        // The camera's right and up axes are the first two columns of the view matrix, not its
        // rows.
        EXPECT_EQ(VertexConstants(16, 1),
                  (std::vector<float>{view.m[0][0], view.m[1][0], view.m[2][0], 0.0f}));
        // An upright billboard swaps only the up axis for world y and still takes its right axis
        // from the camera.
        const std::vector<float> up =
            upright == 1 ? std::vector<float>{0.0f, 1.0f, 0.0f, 0.0f}
                         : std::vector<float>{view.m[0][1], view.m[1][1], view.m[2][1], 0.0f};
        EXPECT_EQ(VertexConstants(17, 1), up);
        EXPECT_EQ(VertexConstants(6, 1), (std::vector<float>{1.0f, 2.0f, 3.0f, 1.0f}));
        EXPECT_EQ(VertexConstants(7, 1), (std::vector<float>{2.0f, 3.0f, 4.0f, 0.0f}));
        // Registers 78 to 95, one per slot. All of them must be written, since the neutral value
        // has a 1 in the last component and is not all zero.
        const std::vector<float> wind = VertexConstants(78, 18);
        for (std::size_t slot = 0; slot < 18; ++slot) {
            EXPECT_EQ(std::vector<float>(wind.begin() + 4 * slot, wind.begin() + 4 * slot + 4),
                      (std::vector<float>{0.0f, 0.0f, 0.0f, 1.0f}));
        }
        const std::vector<float> viewProjection = VertexConstants(8, 4);
        // View is applied before projection, and the product is transposed because each register
        // holds one column of it.
        const pm::Matrix expected = pm::Transpose(pm::Multiply(view, camera->GetProjectionMatrix()));
        EXPECT_EQ(viewProjection, std::vector<float>(&expected.m[0][0], &expected.m[0][0] + 16));
    }
}

TEST_F(BillboardMeshDataTest, TheScatterStrewsEachCellsQuadsInsideItAtRandomSizes) {
    const Tamber::tbProjectModel model = Scatter();
    tbBillboardMeshDataPlatform* data = Make(L"Grass MD", &model);
    // The scatter ignores the 8 copies asked for.
    EXPECT_EQ(data->GetBatchCopies(), 1);
    // The counts are those of one cell and not of the whole grid: 6 quads make 24 vertices and 12
    // triangles.
    EXPECT_EQ(data->GetPartVertexCount(0), 24);
    EXPECT_EQ(data->GetPartTriangleCount(0, 0), 12);
    ASSERT_EQ(data->GetCellCount(), 4);
    // There is no shared vertex buffer; each cell has a stream of its own, bound by SetCellStream
    // below.
    EXPECT_EQ(data->GetVertexBuffer(), nullptr);
    for (int cell = 0; cell < 4; ++cell) {
        const Tamber::Mesh::tbScatterCell& scatter = data->GetScatterCells()[static_cast<std::size_t>(cell)];
        ASSERT_EQ(scatter.positions.size(), 6u);
        // Cells are numbered row by row and are 80 units square. Cell 3 is column 1, row 1 and
        // covers 80 up to but not including 160 on both axes.
        const int column = cell % 2;
        const int row = cell / 2;
        const float left = 80.0f * static_cast<float>(column);
        const float front = 80.0f * static_cast<float>(row);
        for (const pm::Vec2& p : scatter.positions) {
            EXPECT_GE(p.x, left);
            EXPECT_LT(p.x, left + 80.0f);
            EXPECT_GE(p.y, front);
            EXPECT_LT(p.y, front + 80.0f);
        }
        m_Device.ClearCalls();
        data->SetCellStream(cell);
        EXPECT_EQ(m_Device.CallsStartingWith("SetStreamSource 0").size(), 1u);
    }
    // The quad heights are random between 2 and 4, so only limits that hold for every draw can be
    // checked: the top lies within that range and nothing reaches below the ground.
    EXPECT_GE(data->GetBounds().min.y, 0.0f);
    EXPECT_LE(data->GetBounds().max.y, 4.0f);
    EXPECT_GE(data->GetBounds().max.y, 2.0f);
}

TEST_F(BillboardMeshDataTest, AScatterGridThatCannotBeLaidOutIsFatal) {
    Tamber::tbProjectModel model = Scatter();
    // Without columns there are no cells to fill, and creation itself must stop, before any
    // placement.
    model.gridColumns = 0;
    EXPECT_EQ(
        platform::os::CaptureFatalMessage([&] { Make(L"Broken MD", &model); }),
        "Error In File mesh/source/../Source/BillboardMeshData/Win32/BillboardMeshData_Win32 At Line # 56");
}

TEST_F(BillboardMeshDataTest, OutsideTheScatterPlacingOnTheTerrainSetsNoColours) {
    tbBillboardMeshDataPlatform* data = Make(L"Sparks MD", nullptr);
    // A reference that is not null beforehand shows that the placement clears it, and does not
    // merely leave it alone. It points to a plain int, so it must never be read as cell colours.
    int marker = 0;
    m_Instance.SetReference(&marker);
    const Tamber::Terrain::tbFlatTerrain ground;
    EXPECT_EQ(data->PlaceOnTerrain(&m_Instance, -1.0f, 1.0f, 1.0f, &ground), 1);
    EXPECT_EQ(m_Instance.GetReference(), nullptr);
}

TEST_F(BillboardMeshDataTest, TheScatterKeepsTheQuadsTheFlatGroundAllows) {
    const Tamber::tbProjectModel model = Scatter();
    struct Case {
        const wchar_t* name;
        float minimum;
        float maximum;
        float slope;  // the largest the scatter takes, in degrees
        float groundSlope;
        int result;
        float height;  // of every quad above the instance at y = 5
    };
    // The ground is at 0 and the instance at y = 5, so quads on it are at -5. A range of 10 to 20
    // excludes that ground. The slope limit is inclusive: 30 against 30 is placed, 45 is not. The
    // last case also has its range above the ground, yet expects quads at world height 59.5, which
    // is 54.5 above the instance.
    for (const Case& c : {Case{L"Grass MD", -1.0f, 1.0f, 30.0f, 0.0f, 1, -5.0f},
                          Case{L"High MD", 10.0f, 20.0f, 30.0f, 0.0f, 0, 0.0f},
                          Case{L"Steep MD", -1.0f, 1.0f, 30.0f, 45.0f, 0, 0.0f},
                          Case{L"Slope MD", -1.0f, 1.0f, 30.0f, 30.0f, 1, -5.0f},
                          Case{L"Grass2 MD", 50.0f, 60.0f, 30.0f, 0.0f, 1, 54.5f}}) {
        const SlopedTerrain ground(c.groundSlope);
        tbBillboardMeshDataPlatform* data = Make(c.name, &model);
        tbInstance instance({}, L"Patch", {0.0f, 5.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 1);
        EXPECT_EQ(data->PlaceOnTerrain(&instance, c.minimum, c.maximum, c.slope, &ground), c.result)
            << c.name;
        const tbBillboardCellColours* colours = tbBillboardMeshDataPlatform::GetCellColours(instance);
        // A placement that keeps no quad reports 0 and must leave no colours behind on the
        // instance.
        if (c.result == 0) {
            EXPECT_EQ(colours, nullptr);
            continue;
        }
        ASSERT_NE(colours, nullptr);
        EXPECT_EQ(Heights(instance, *data), std::vector<float>(24, c.height)) << c.name;
        // The extent of a cell includes 0, the instance's own level: quads at -5 give -5 to 0,
        // quads at 54.5 give 0 to 54.5.
        EXPECT_EQ((*colours)[0].lowest, std::min(0.0f, c.height));
        EXPECT_EQ((*colours)[0].highest, std::max(0.0f, c.height));
    }
}

TEST_F(BillboardMeshDataTest, TheMaskKeepsOnlyItsKeyColourAndBlackAlwaysHides) {
    Tamber::tbProjectModel model = Scatter();
    // One quad per cell, so that Heights returns exactly one entry for each cell.
    model.cellColumns = 1;
    model.cellRows = 1;
    model.terrainMapFlag = 1;
    // The key's bytes run opposite to the mask's channels: {0, 0, 255} matches a texel whose first
    // float is 1.
    model.keyColour = {0, 0, 255};
    MappedTerrain terrain;
    terrain.SetMask(1, 1.0f, 0.0f, 0.0f);
    terrain.SetMask(2, 1.0f, 0.0f, 0.0f);
    terrain.SetMask(3, 0.0f, 1.0f, 0.0f);
    tbBillboardMeshDataPlatform* data = Make(L"Flowers MD", &model);
    // Standing on the terrain's corner puts each cell under the mask texel of the same number;
    // another position would shift the pattern.
    tbInstance instance({}, L"Bed", {-75.0f, 0.0f, -75.0f}, {1.0f, 1.0f, 1.0f}, 1);
    ASSERT_EQ(data->PlaceOnTerrain(&instance, -1.0f, 1.0f, 1.0f, &terrain), 1);
    // Cells 0 (black) and 3 (not the key) have nothing placed.
    EXPECT_EQ(Heights(instance, *data), (std::vector<float>{-1.0f, 0.0f, 0.0f, -1.0f}));
    const auto stream = Contents<tbBillboardCellVertex>(
        (*tbBillboardMeshDataPlatform::GetCellColours(instance))[1].buffer.get());
    ASSERT_FALSE(stream.empty());
    // The quad takes the first three channels of the single colour texel.
    EXPECT_EQ(stream[0].red, 0.25f);
    EXPECT_EQ(stream[0].green, 0.5f);
    EXPECT_EQ(stream[0].blue, 0.75f);

    // This key equals every texel of the untouched mask, but black is never planted, so the
    // placement fails instead of filling all cells.
    model.keyColour = {0, 0, 0};
    MappedTerrain black;
    tbBillboardMeshDataPlatform* dark = Make(L"Dark MD", &model);
    tbInstance shaded({}, L"Shade", {-75.0f, 0.0f, -75.0f}, {1.0f, 1.0f, 1.0f}, 1);
    EXPECT_EQ(dark->PlaceOnTerrain(&shaded, -1.0f, 1.0f, 1.0f, &black), 0);
    EXPECT_EQ(tbBillboardMeshDataPlatform::GetCellColours(shaded), nullptr);
}

TEST_F(BillboardMeshDataTest, MapsThatCannotBeReadStopThePlacement) {
    Tamber::tbProjectModel model = Scatter();
    model.terrainMapFlag = 1;
    tbBillboardMeshDataPlatform* data = Make(L"Flowers MD", &model);
    std::vector<std::string> boxes;
    // The sink collects error boxes that would otherwise be shown, and returns the one it
    // replaces. It holds a reference to boxes, so the previous sink has to be put back before this
    // test ends.
    auto previous =
        platform::framework::SetMessageBoxSink([&](std::string_view caption, std::string_view text) {
            boxes.push_back(std::string(caption) + ": " + std::string(text));
        });
    MappedTerrain noMask;
    // Sizes are still reported correctly and only the read of the texels fails. Breaking one map
    // at a time gives two different messages, which tell the two checks apart.
    noMask.maskTexels = 0;
    EXPECT_EQ(data->PlaceOnTerrain(&m_Instance, -1.0f, 1.0f, 1.0f, &noMask), 0);
    MappedTerrain noColour;
    noColour.colourTexels = 0;
    EXPECT_EQ(data->PlaceOnTerrain(&m_Instance, -1.0f, 1.0f, 1.0f, &noColour), 0);
    platform::framework::SetMessageBoxSink(std::move(previous));
    EXPECT_EQ(
        boxes,
        (std::vector<std::string>{
            "Tamber Error: Error In File ..\\..\\Source\\BillboardMeshData\\Win32\\BillboardMeshData_Win32 "
            "At Line # 800",
            "Tamber Error: Error In File ..\\..\\Source\\BillboardMeshData\\Win32\\BillboardMeshData_Win32 "
            "At Line # 925"}));
    EXPECT_EQ(m_Instance.GetReference(), nullptr);

    // A map without a size is treated more harshly than one that cannot be read: it ends in a
    // fatal error, not in a message box and a result of 0.
    MappedTerrain noSize;
    noSize.colourSize = 0;
    EXPECT_EQ(
        platform::os::CaptureFatalMessage(
            [&] { data->PlaceOnTerrain(&m_Instance, -1.0f, 1.0f, 1.0f, &noSize); }),
        "Error In File ..\\..\\Source\\BillboardMeshData\\Win32\\BillboardMeshData_Win32 At Line # 703");
}

}  // namespace
}  // namespace mesh_test
