#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace Tamber::Terrain {

// Cells along a patch side, vertices along it, and vertices in a patch.
inline constexpr int kPatchCells = 16;
inline constexpr int kPatchSide = kPatchCells + 1;
inline constexpr int kPatchVertices = kPatchSide * kPatchSide;
// World units between neighbouring height-map texels.
inline constexpr float kCellSize = 10.0f;
inline constexpr int kLevelCount = 5;
// The levels whose heights each patch vertex carries (the coarsest has none).
inline constexpr int kMorphLevels = 4;

// Where a grid vertex sits in its patch: 0 inside, else the edge whose level
// it follows (1 first row, 2 last column, 3 last row, 4 first column; corners
// take the row's).
enum class tbEdgeCode { Inside = 0, FirstRow = 1, LastColumn = 2, LastRow = 3, FirstColumn = 4 };
tbEdgeCode EdgeCode(int row, int column);

// A stream-0 vertex of a level's grid, the same for every patch: the column
// and row within the patch, the edge code, the detail and the global
// texture coordinates.
struct tbGridVertex {
    float x = 0.0f;
    float z = 0.0f;
    float edge = 0.0f;
    float detailU = 0.0f;
    float detailV = 0.0f;
    float globalU = 0.0f;
    float globalV = 0.0f;
};
static_assert(sizeof(tbGridVertex) == 28);

// A level of detail: a grid of columns x rows vertices every `step`
// vertices of the full grid, drawn as one strip of 16-bit indices into the
// full 17 x 17 grid.
struct tbTerrainLevel {
    int columns = 0;
    int rows = 0;
    int step = 0;
    std::vector<std::uint16_t> indices;
    std::vector<tbGridVertex> grid;
    int primitiveCount = 0;
};

// The strip of a level: each pair of grid rows from left to right, joined
// to the next pair by two repeated indices (degenerate triangles).
std::vector<std::uint16_t> LevelStrip(int columns, int rows, int step);
// The grid of a level for a height map of width x height texels.
std::vector<tbGridVertex> LevelGrid(int columns, int rows, int step, int mapWidth, int mapHeight);
// The five levels, finest first (17, 9, 5, 3 and 2 vertices a side).
std::array<tbTerrainLevel, kLevelCount> BuildLevels(int mapWidth, int mapHeight);

}  // namespace Tamber::Terrain
