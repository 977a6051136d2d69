/*
 * Checks how a grey height map is cut into patches of 17 x 17 vertices and how a patch is thinned
 * into five levels of detail. Some tests build a small map from a lambda with Patches and read
 * boxes, heights, errors and normals from the result. Others call BuildLevels, which takes just
 * the map's size and gives the strips and grid vertices. A texel is 10 world units wide and the
 * map is centred on the origin. The tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/terrain/TerrainMeshData/TerrainLevels.h"
#include "engine/terrain/tests/PatchTestSupport.h"

namespace terrain_test {
namespace {

using Tamber::Terrain::kPatchSide;
using Tamber::Terrain::tbTerrainPatch;
using Tamber::Terrain::tbTerrainPatches;

// Row-major index into a patch's full grid, so Vertex(2, 1) is 2 * 17 + 1 = 35. The coarser
// levels' heights are stored on this same grid. The row is widened before it is multiplied.
std::size_t Vertex(int row, int column) {
    return static_cast<std::size_t>(row) * kPatchSide + column;
}

// Patches share border texels, so 16 of them need 16 * 16 + 1 = 257 texels a side. A 258th cannot
// start another patch and is dropped.
TEST(TerrainPatchesTest, AMapOf257Or258TexelsASideMakes256Patches) {
    for (int size : {257, 258}) {
        // The 258th row and column stand far above the rest: ignored, they
        // reach no box.
        const tbTerrainPatches patches =
            Patches(size, size, [](int column, int row) { return column == 257 || row == 257 ? 255 : 7; });
        EXPECT_EQ(patches.Count(), 256) << size;
        EXPECT_EQ(patches.columns, 16);
        EXPECT_EQ(patches.rows, 16);
        // Centred on the map's middle, half a texel off for an even size.
        const float half = static_cast<float>(size - 1) * 5.0f;
        // For 257 texels half is 1280 and the patches end at +1280; for 258 it is 1285 and they
        // end at 1275, since the dropped texel still counts for the centring. These values are
        // exact in a float, so plain equality holds.
        EXPECT_EQ(patches.patches[0].box.min.x, -half) << size;
        EXPECT_EQ(patches.patches[0].box.min.z, -half) << size;
        EXPECT_EQ(patches.patches[255].box.max.x, 2560.0f - half) << size;
        EXPECT_EQ(patches.patches[255].number, 255);
        for (const tbTerrainPatch& patch : patches.patches) {
            ASSERT_EQ(patch.box.max.y, 7.0f) << size << " patch " << patch.number;
        }
    }
}

TEST(TerrainPatchesTest, NeighbouringPatchesShareTheirBorderVertices) {
    // Makes 2 x 2 patches numbered along the rows: 1 lies beside 0 in +x, 2 beside it in +z. The
    // multipliers make neighbouring texels differ, so a border taken one texel off would not
    // match.
    const tbTerrainPatches grid =
        Patches(33, 33, [](int column, int row) { return (column * 7 + row * 13) % 251; });
    const std::vector<tbTerrainPatch>& patches = grid.patches;
    ASSERT_EQ(patches.size(), 4u);
    for (int i = 0; i < kPatchSide; ++i) {
        for (int level = 0; level < 4; ++level) {
            const auto& h = [&patches, level](int n) {
                return patches[static_cast<std::size_t>(n)].heights[static_cast<std::size_t>(level)];
            };
            EXPECT_EQ(h(0)[Vertex(i, 16)], h(1)[Vertex(i, 0)]) << i << " level " << level;
            EXPECT_EQ(h(0)[Vertex(16, i)], h(2)[Vertex(0, i)]) << i << " level " << level;
            EXPECT_EQ(h(3)[Vertex(0, i)], h(1)[Vertex(16, i)]) << i << " level " << level;
        }
    }
    // The last vertex of the last patch is texel (32, 32): 224 + 416 = 640, and 640 % 251 = 138.
    EXPECT_EQ(patches[3].heights[0][Vertex(16, 16)], static_cast<float>((32 * 7 + 32 * 13) % 251));
    EXPECT_EQ(patches[3].box.min.x, 0.0f);
    EXPECT_EQ(patches[3].box.max.z, 160.0f);
}

// A flat patch strays from no level; one raised texel strays from each level
// by its distance from the plane of the level's cell around it: all of it
// inside a cell, and (S - 1) / S of it at a neighbour when it is a corner
// of cells S texels wide.
TEST(TerrainPatchesTest, ALevelsErrorIsTheLargestDistanceFromItsCellsPlanes) {
    struct Case {
        int row;
        int column;
        float errors[5];
    };
    // Level n has cells 2^n texels wide. For texel (4, 4), level 1 gives 40 * 1/2 = 20, level 2
    // gives 40 * 3/4 = 30, and from level 3 on it lies inside a cell and counts in full. Row and
    // column -1 match no texel, which gives the flat patch.
    for (const Case& c :
         {Case{-1, -1, {0, 0, 0, 0, 0}}, Case{1, 1, {0, 40, 40, 40, 40}}, Case{2, 2, {0, 20, 40, 40, 40}},
          Case{4, 4, {0, 20, 30, 40, 40}}, Case{8, 8, {0, 20, 30, 35, 40}}}) {
        const tbTerrainPatches patches = Patches(
            17, 17, [&c](int column, int row) { return row == c.row && column == c.column ? 40 : 0; });
        for (int level = 0; level < 5; ++level) {
            EXPECT_EQ(patches.patches[0].errors[static_cast<std::size_t>(level)], c.errors[level])
                << "texel " << c.row << ", " << c.column << " level " << level;
        }
    }
}

TEST(TerrainPatchesTest, CoarserLevelsCarryTheHeightsTheirCellsGive) {
    const tbTerrainPatches patches =
        Patches(17, 17, [](int column, int row) { return column == 2 && row == 2 ? 40 : 0; });
    const tbTerrainPatch& patch = patches.patches[0];
    EXPECT_EQ(patch.heights[0][Vertex(2, 2)], 40.0f);
    EXPECT_EQ(patch.heights[1][Vertex(2, 2)], 40.0f);
    // Halfway along the edge between a corner at 0 and one at 40.
    EXPECT_EQ(patch.heights[1][Vertex(2, 1)], 20.0f);
    EXPECT_EQ(patch.heights[1][Vertex(1, 1)], 0.0f)
        << "on the b-c diagonal of a cell whose far corner is raised";
    // Level 2 keeps every fourth texel, so the raised one is dropped and its vertex takes the
    // height of a cell whose corners are all 0.
    EXPECT_EQ(patch.heights[2][Vertex(2, 2)], 0.0f);
    EXPECT_EQ(patch.heights[3][Vertex(2, 2)], 0.0f);
}

TEST(TerrainPatchesTest, EachLevelIsOneStripOverTheFullGrid) {
    const auto levels = Tamber::Terrain::BuildLevels(17, 17);
    // With n cells a side a strip has n rows of 2 (n + 1) indices plus 2 joining indices between
    // rows. For n = 16 that is 544 + 30 = 574, and a strip draws two triangles fewer than it has
    // indices.
    const int indices[] = {574, 158, 46, 14, 4};
    const int triangles[] = {572, 156, 44, 12, 2};
    const int vertices[] = {289, 81, 25, 9, 4};
    for (int level = 0; level < 5; ++level) {
        const auto& record = levels[static_cast<std::size_t>(level)];
        EXPECT_EQ(static_cast<int>(record.indices.size()), indices[level]) << level;
        EXPECT_EQ(record.primitiveCount, triangles[level]) << level;
        EXPECT_EQ(static_cast<int>(record.grid.size()), vertices[level]) << level;
    }
    const auto& finest = levels[0].indices;
    EXPECT_EQ(std::vector<int>(finest.begin(), finest.begin() + 4), (std::vector<int>{0, 17, 1, 18}));
    // The first row pair ends at 16, 33; 33 and 17 join it to the next.
    EXPECT_EQ(std::vector<int>(finest.begin() + 32, finest.begin() + 38),
              (std::vector<int>{16, 33, 33, 17, 17, 34}));
    EXPECT_EQ(finest.back(), 288);
    // The coarsest grid holds four vertices, yet its indices address the full 17-wide grid: 272 is
    // 16 * 17. The levels can therefore share one set of patch heights.
    const auto& coarsest = levels[4].indices;
    EXPECT_EQ(std::vector<int>(coarsest.begin(), coarsest.end()), (std::vector<int>{0, 272, 16, 288}));
}

TEST(TerrainPatchesTest, GridVerticesCarryTheirEdgeAndTextureCoordinates) {
    const auto levels = Tamber::Terrain::BuildLevels(33, 17);
    const auto& grid = levels[0].grid;
    struct Case {
        int row;
        int column;
        float code;
    };
    // The first and last rows win over the columns at the corners: (0, 16) has the row's code 1,
    // not the column's 2.
    for (const Case& c : {Case{0, 0, 1}, Case{0, 16, 1}, Case{16, 0, 3}, Case{16, 16, 3}, Case{5, 16, 2},
                          Case{5, 0, 4}, Case{5, 5, 0}}) {
        EXPECT_EQ(grid[Vertex(c.row, c.column)].edge, c.code) << c.row << ", " << c.column;
    }
    const auto& vertex = grid[Vertex(8, 16)];
    EXPECT_EQ(vertex.x, 16.0f);
    EXPECT_EQ(vertex.z, 8.0f);
    // The detail pair divides both axes by the map's height.
    EXPECT_FLOAT_EQ(vertex.detailU, 4.0f * 16.0f / 17.0f);
    EXPECT_FLOAT_EQ(vertex.detailV, 4.0f * 8.0f / 17.0f);
    EXPECT_FLOAT_EQ(vertex.globalU, 16.0f / 33.0f);
    EXPECT_FLOAT_EQ(vertex.globalV, 8.0f / 17.0f);
    // The level 2 grid is 5 vertices wide, so entry 6 is row 1, column 1, which stands 4 texels in
    // on both axes.
    EXPECT_EQ(levels[2].grid[6].x, 4.0f);
    EXPECT_EQ(levels[2].grid[6].z, 4.0f);
}

TEST(TerrainPatchesTest, NormalsLeanAwayFromTheUphillSide) {
    struct Case {
        const char* slope;
        int dx;
        int dz;
    };
    for (const Case& c :
         {Case{"up toward +x", 4, 0}, Case{"up toward +z", 0, 4}, Case{"up toward -x", -4, 0}}) {
        const tbTerrainPatches patches =
            Patches(17, 17, [&c](int column, int row) { return 100 + c.dx * column + c.dz * row; });
        for (int row : {0, 8, 16}) {
            // The normals belong to the whole map. Vertex can index them here because this map is
            // exactly one patch wide.
            const auto& normal = patches.normals[Vertex(row, row)];
            EXPECT_GT(normal.y, 0.0f) << c.slope;
            // Comparing truth values also covers the axis without a slope: there both sides must
            // be false, so the component must be zero.
            EXPECT_EQ(normal.x<0.0f, c.dx> 0) << c.slope;
            EXPECT_EQ(normal.x > 0.0f, c.dx < 0) << c.slope;
            EXPECT_EQ(normal.z<0.0f, c.dz> 0) << c.slope;
            EXPECT_NEAR(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z, 1.0f, 1e-5f)
                << c.slope;
            // Amplitude 30 over a rise of 4 / 255 a texel; the edges, with
            // one neighbour standing in for the other, lean half as much.
            const float lean = 30.0f * 4.0f / 255.0f * (row == 8 ? 1.0f : 0.5f);
            // Dividing by y undoes the normalising and leaves the slope itself: about 0.47 in the
            // middle and 0.235 at the edges.
            EXPECT_NEAR(std::fabs(c.dx != 0 ? normal.x : normal.z) / normal.y, lean, 1e-5f)
                << c.slope << " " << row;
        }
    }
}

}  // namespace
}  // namespace terrain_test
