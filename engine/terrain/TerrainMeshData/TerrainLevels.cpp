/*
 * Builds the levels of detail that all patches of a terrain share. BuildLevels derives a step and
 * a side length for each level, then has LevelStrip make the indices and LevelGrid the vertices.
 * Positions and indices stay in units of the full 17 x 17 grid at every level, so a coarser level
 * just skips vertices.
 */
#include "engine/terrain/TerrainMeshData/TerrainLevels.h"

namespace Tamber::Terrain {

// Takes full-grid positions from 0 to 16. The rows are tested first, which is what gives corners
// the row's code: (0, 16) is FirstRow, not LastColumn.
tbEdgeCode EdgeCode(int row, int column) {
    if (row == 0) {
        return tbEdgeCode::FirstRow;
    }
    if (row == kPatchCells) {
        return tbEdgeCode::LastRow;
    }
    if (column == kPatchCells) {
        return tbEdgeCode::LastColumn;
    }
    if (column == 0) {
        return tbEdgeCode::FirstColumn;
    }
    return tbEdgeCode::Inside;
}

std::vector<std::uint16_t> LevelStrip(int columns, int rows, int step) {
    std::vector<std::uint16_t> indices;
    auto index = [step](int row, int column) {
        // The largest index is 16 * 17 + 16 = 288, well within 16 bits. With step 16 the whole
        // strip is 0, 272, 16, 288.
        return static_cast<std::uint16_t>(row * step * kPatchSide + column * step);
    };
    for (int row = 0; row + 1 < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            indices.push_back(index(row, column));
            indices.push_back(index(row + 1, column));
        }
        if (row + 2 < rows) {
            // Repeats the last index and the first of the next pair. With step 8 the joint reads
            // 16, 152, 152, 136, 136, 272. Adding two indices keeps the count even, so the winding
            // of the next pair does not flip.
            indices.push_back(indices.back());
            indices.push_back(index(row + 1, 0));
        }
    }
    return indices;
}

std::vector<tbGridVertex> LevelGrid(int columns, int rows, int step, int mapWidth, int mapHeight) {
    std::vector<tbGridVertex> grid;
    const float width = static_cast<float>(mapWidth);
    const float height = static_cast<float>(mapHeight);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const float x = static_cast<float>(column * step);
            const float z = static_cast<float>(row * step);
            // The detail pair uses the map's height on both axes, as the
            // shaders were tuned for.
            grid.push_back({.x = x,
                            .z = z,
                            .edge = static_cast<float>(EdgeCode(row * step, column * step)),
                            .detailU = 4.0f * x / height,
                            .detailV = 4.0f * z / height,
                            .globalU = x / width,
                            .globalV = z / height});
        }
    }
    return grid;
}

std::array<tbTerrainLevel, kLevelCount> BuildLevels(int mapWidth, int mapHeight) {
    std::array<tbTerrainLevel, kLevelCount> levels;
    for (int level = 0; level < kLevelCount; ++level) {
        const int step = 1 << level;
        // Steps 1, 2, 4, 8 and 16 divide the 16 cells evenly, so every level ends exactly on the
        // patch's far edge.
        const int side = kPatchCells / step + 1;
        tbTerrainLevel& out = levels[static_cast<std::size_t>(level)];
        out.columns = side;
        out.rows = side;
        out.step = step;
        out.indices = LevelStrip(side, side, step);
        out.grid = LevelGrid(side, side, step, mapWidth, mapHeight);
        // Equals the index count less two, joints included. Side 3 has 14 indices and (2 * 4 - 2)
        // * 2 = 12 triangles; side 17 has 572, of which 512 cover cells and 60 are degenerate. It
        // must change together with LevelStrip.
        out.primitiveCount = ((side - 1) * (side + 1) - 2) * 2;
    }
    return levels;
}

}  // namespace Tamber::Terrain
