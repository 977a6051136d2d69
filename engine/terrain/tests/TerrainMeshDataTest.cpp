/*
 * Builds mesh data from small generated maps and checks what the build leaves behind: scaled
 * heights, device buffers, patch boxes, float copies of the scatter maps and, for unusable maps,
 * nothing at all. Most tests go through the session's BuildMeshData; those that care about the
 * colour map and mask write the files themselves and call the manager. The device is a NullDevice
 * whose buffers can be locked and read back, so no graphics context is needed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/material/MaterialManager/MaterialManager.h"
#include "engine/terrain/TerrainMeshData/TerrainLevels.h"
#include "engine/terrain/interfaces/TerrainHeightScale.h"
#include "engine/terrain/tests/TerrainTestSupport.h"
#include "platform/gfx/NullDevice.h"
#include "platform/image/ImageFiles.h"
#include "platform/os/Log.h"

namespace terrain_test {
namespace {

using Tamber::Terrain::kPatchSide;
using Tamber::Terrain::kPatchVertices;
using Tamber::Terrain::tbTerrainMeshDataPlatform;
using Tamber::Terrain::tbTerrainPatch;

class TerrainMeshDataTest : public ::testing::Test {
protected:
    // Declared before the session, which holds its address: members are destroyed in reverse
    // order, so the device outlives everything built on it.
    platform::gfx::NullDevice m_Device{640, 480};
    TerrainSession m_Session{&m_Device};
};

// Index of a vertex in a patch's arrays, which run row after row.
std::size_t Vertex(int row, int column) {
    return static_cast<std::size_t>(row) * kPatchSide + column;
}

TEST_F(TerrainMeshDataTest, HeightsAreTheBlueByteTimesTheHeightScaleAndAlphaStaysUnscaled) {
    // The scale is a global read during the build. It goes back to 1 before the assertion below,
    // because a failed ASSERT leaves the test at once and would pass 1.5 on to later tests.
    Tamber::Terrain::TerrainHeightScale = 1.5f;
    tbTerrainMeshDataPlatform* data = m_Session.BuildMeshData(17, 17, [](int, int) { return 0x80102030u; });
    Tamber::Terrain::TerrainHeightScale = 1.0f;
    ASSERT_NE(data, nullptr);
    const tbTerrainPatch& patch = data->GetPatches().patches[0];
    // The texel's bytes are alpha 0x80, red 0x10, green 0x20 and blue 0x30, all different so that
    // a mixed-up channel fails. Blue 48 * 1.5 gives 72, at the coarser level too since the ground
    // is flat.
    EXPECT_EQ(patch.heights[0][0], 0x30 * 1.5f);
    EXPECT_EQ(patch.heights[3][Vertex(7, 9)], 0x30 * 1.5f);
    EXPECT_EQ(patch.alpha[0], 128.0f);
}

// Each level's strip and grid, and each patch's heights and normals, are in
// buffers of the device.
TEST_F(TerrainMeshDataTest, EachLevelAndPatchHasItsDeviceBuffers) {
    // 33 x 17 texels make two patches side by side that share column 16, so the raised column 17
    // is column 1 of patch 1.
    tbTerrainMeshDataPlatform* data =
        m_Session.BuildMeshData(33, 17, [](int column, int) { return Grey(column == 17 ? 50 : 10); });
    ASSERT_NE(data, nullptr);
    for (int level = 0; level < 5; ++level) {
        const auto& record = data->GetLevels()[static_cast<std::size_t>(level)];
        platform::gfx::IndexBuffer* indices = data->GetLevelIndices(level);
        ASSERT_NE(indices, nullptr) << level;
        // Indices are 16-bit, hence two bytes each.
        ASSERT_EQ(indices->ByteSize(), record.indices.size() * 2) << level;
        const auto* bits = static_cast<const std::uint16_t*>(indices->Lock());
        EXPECT_EQ(std::vector<std::uint16_t>(bits, bits + record.indices.size()), record.indices) << level;
        indices->Unlock();
    }
    platform::gfx::VertexBuffer* vertices = data->GetPatchVertices(1);
    ASSERT_NE(vertices, nullptr);
    // 17 * 17 vertices of seven floats: 289 * 7 * 4 = 8092 bytes. The four level heights come
    // first, then the normal.
    ASSERT_EQ(vertices->ByteSize(), 8092u);
    const auto* floats = static_cast<const float*>(vertices->Lock());
    // Vertex (0, 1) of patch 1 stands on the raised column 17: its own
    // height, then those of levels 1 to 3, whose cells span the column.
    const tbTerrainPatch& patch = data->GetPatches().patches[1];
    EXPECT_EQ(std::vector<float>(floats + 7, floats + 11),
              (std::vector<float>{50.0f, patch.heights[1][1], patch.heights[2][1], patch.heights[3][1]}));
    EXPECT_EQ(floats[7], 50.0f);
    // Level 1 steps two texels at a time, so at column 17 it runs between columns 16 and 18, both
    // 10, and misses the ridge.
    EXPECT_EQ(floats[8], 10.0f);
    // Float 12 is the sixth of vertex 1, its normal's y. The normals of all patches sit in one
    // array, patch after patch, so patch 1 starts at kPatchVertices.
    EXPECT_EQ(floats[12], data->GetPatches().normals[kPatchVertices + 1].y);
    vertices->Unlock();
    // With two patches, index 2 is the first outside; here that gives null, whereas GetPatch falls
    // back to the first box.
    EXPECT_EQ(data->GetPatchVertices(2), nullptr);
}

TEST_F(TerrainMeshDataTest, GetPatchOutsideThePatchesGivesTheFirstBox) {
    // 33 x 33 texels make 2 x 2 patches, so 3 is the last valid index and 4 the first outside.
    tbTerrainMeshDataPlatform* data = m_Session.BuildMeshData(33, 33, [](int, int) { return Grey(3); });
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetPatch(-1), data->GetPatch(0));
    EXPECT_EQ(data->GetPatch(4), data->GetPatch(0));
    // Rules out a GetPatch that returns the first box for every index.
    EXPECT_NE(data->GetPatch(3), data->GetPatch(0));
}

TEST_F(TerrainMeshDataTest, TheScatterMapsAreCopiedAsRedGreenBlueAlphaUntilUnload) {
    m_Session.WriteMap("Height.tga", 17, 17, [](int, int) { return Grey(9); });
    // One texel differs from the rest, and the map is not square, so swapped rows and columns
    // would be noticed.
    m_Session.WriteMap("Colour.tga", 2, 3, [](int column, int row) {
        return column == 1 && row == 2 ? 0x40FF8000u : 0xFF000000u;
    });
    m_Session.WriteMap("Mask.tga", 5, 1, [](int, int) { return 0xFF0000FFu; });
    auto* data = m_Session.Manager()->CreateTerrainMeshData(L"Maps MD", L"Height.tga", L"Colour.tga",
                                                            L"Mask.tga", 0, nullptr);
    ASSERT_NE(data, nullptr);
    int width = 0;
    int height = 0;
    EXPECT_EQ(data->GetSecondMapSize(width, height), 1);
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 3);
    EXPECT_EQ(data->GetThirdMapSize(width, height), 1);
    EXPECT_EQ(width, 5);
    EXPECT_EQ(data->GetHeightMapSize(width, height), 1);
    EXPECT_EQ(width, 17);
    const float* colour = nullptr;
    ASSERT_EQ(data->GetSecondMapData(colour), 1);
    // Texel (1, 2) of a map two wide starts at float (2 * 2 + 1) * 4 = 20. 0x40FF8000 is alpha 64,
    // red 255, green 128, blue 0, reordered to red first and divided by 255.
    EXPECT_EQ(std::vector<float>(colour + 20, colour + 24),
              (std::vector<float>{1.0f, 128.0f / 255.0f, 0.0f, 64.0f / 255.0f}));
    const float* mask = nullptr;
    ASSERT_EQ(data->GetThirdMapData(mask), 1);
    EXPECT_EQ(mask[2], 1.0f);

    auto* materials = Tamber::Material::tbMaterialManager::GetInstance();
    // The texture stays registered after the build and goes with Unload, along with the float
    // copies.
    EXPECT_NE(materials->FindTexture(L"Colour.tga"), nullptr);
    EXPECT_EQ(data->Unload(), 1);
    EXPECT_EQ(data->GetSecondMapData(colour), 0);
    EXPECT_EQ(data->GetThirdMapData(mask), 0);
    EXPECT_EQ(materials->FindTexture(L"Colour.tga"), nullptr);
    float ground = 0.0f;
    float slope = -1.0f;
    // Heights must survive Unload. The terrain is centred on the origin, so (0, 0) is its middle.
    EXPECT_EQ(data->GetHeight(ground, slope, 0.0f, 0.0f), 1);
    EXPECT_EQ(ground, 9.0f);
}

TEST_F(TerrainMeshDataTest, MapsThatCannotMakeATerrainAreRefusedNamingTheFileAndLeaveNothing) {
    // A 16 x 16 height map holds no patch.
    m_Session.WriteMap("Small.tga", 16, 16, [](int, int) { return Grey(1); });
    m_Session.WriteMap("Colour.tga", 4, 4, [](int, int) { return Grey(1); });
    m_Session.WriteMap("Mask.tga", 4, 4, [](int, int) { return Grey(1); });
    // A 16-bit mask.
    platform::image::Image packed;
    packed.format = platform::gfx::Format::R5G6B5;
    packed.width = 4;
    packed.height = 4;
    packed.levelCount = 1;
    packed.levels.push_back(platform::image::MakeLevel(packed.format, 4, 4, 1));
    std::string error;
    ASSERT_TRUE(platform::image::WriteDds(m_Session.Data() / "Packed.dds", packed, error)) << error;
    m_Session.WriteMap("Height.tga", 17, 17, [](int, int) { return Grey(1); });

    auto* materials = Tamber::Material::tbMaterialManager::GetInstance();
    struct Case {
        const wchar_t* height;
        const wchar_t* mask;
        const char* problem;
    };
    // Each case spoils one map and keeps the others usable, so the refusal can be pinned on the
    // file named in the message.
    for (const Case& c :
         {Case{L"Small.tga", L"Mask.tga",
               "Small.tga: the height map is 16 x 16 texels, under the 17 x 17 of one patch"},
          Case{L"Height.tga", L"Packed.dds", "Packed.dds: the terrain map is not 32-bit uncompressed"}}) {
        // The warning count runs on across cases, so it is compared with its value just before the
        // call: a refusal logs exactly one.
        const int warnings = platform::os::WarningCount();
        EXPECT_EQ(m_Session.Manager()->CreateTerrainMeshData(L"Bad MD", c.height, L"Colour.tga", c.mask, 0,
                                                             nullptr),
                  nullptr)
            << c.problem;
        EXPECT_EQ(platform::os::WarningCount(), warnings + 1) << c.problem;
        EXPECT_EQ(m_Session.Manager()->GetTerrainMeshDataCount(), 0u) << c.problem;
        // The usable maps of a refused set must be released as well, not just the one at fault.
        for (const wchar_t* name : {c.height, L"Colour.tga", c.mask}) {
            EXPECT_EQ(materials->FindTexture(name), nullptr) << c.problem;
        }
        // The manager answers a refusal with null alone, so the maps are loaded here and given to
        // CheckTerrainMaps to compare the exact text. Names and textures must be in the same
        // order: height, colour, mask.
        const std::array<std::wstring, 3> files = {c.height, L"Colour.tga", c.mask};
        const auto* height = materials->CreateTexture(c.height, c.height, -1, 0, nullptr);
        const auto* colour = materials->CreateTexture(L"Colour.tga", L"Colour.tga", -1, 0, nullptr);
        const auto* mask = materials->CreateTexture(c.mask, c.mask, -1, 0, nullptr);
        EXPECT_EQ(Tamber::Terrain::CheckTerrainMaps(files, {height, colour, mask}), c.problem);
    }
}

}  // namespace
}  // namespace terrain_test
