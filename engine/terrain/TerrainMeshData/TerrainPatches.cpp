/*
 * Turns a height map's texels into terrain patches and measures how far coarser grids stray from
 * the full one. BuildPatches copies a patch's vertices first, because the errors, the level
 * heights and the box are all worked out from its full heights. Errors and level heights both go
 * through CellHeight, so they describe the same two triangles per cell. CopyTexels stands apart
 * and only unpacks a map into floats.
 */
#include "engine/terrain/TerrainMeshData/TerrainPatches.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Vector.h"

namespace Tamber::Terrain {

namespace pm = platform::math;

namespace {

constexpr int kBlue = 0;
constexpr int kRed = 2;
constexpr int kAlpha = 3;

// Rows are 17 vertices wide, not 16, since a patch keeps both of its borders: (1, 0) is index 17.
std::size_t Vertex(int row, int column) {
    return static_cast<std::size_t>(row) * kPatchSide + column;
}

// The height a level cell of `step` gives at full-grid vertex (row, column)
// of `heights`: the cell is the one holding the vertex, the last one for the
// far border.
float LevelHeight(const std::array<float, kPatchVertices>& heights, int step, int row, int column) {
    // Row 16 at step 4 would start a cell at 16, and row0 + step would then read past the patch.
    // The cap of 12 puts it in the last cell at offset 4.
    const int row0 = std::min(row / step * step, kPatchCells - step);
    const int column0 = std::min(column / step * step, kPatchCells - step);
    return CellHeight(heights[Vertex(row0, column0)], heights[Vertex(row0, column0 + step)],
                      heights[Vertex(row0 + step, column0)], heights[Vertex(row0 + step, column0 + step)],
                      step, row - row0, column - column0);
}

// The largest distance between the full heights and those of the level of
// `step`, over every vertex inside or on each of its cells.
float LevelError(const std::array<float, kPatchVertices>& heights, int step) {
    float error = 0.0f;
    for (int row0 = 0; row0 < kPatchCells; row0 += step) {
        for (int column0 = 0; column0 < kPatchCells; column0 += step) {
            const float a = heights[Vertex(row0, column0)];
            const float b = heights[Vertex(row0, column0 + step)];
            const float c = heights[Vertex(row0 + step, column0)];
            const float d = heights[Vertex(row0 + step, column0 + step)];
            // Both ends count, so a vertex on a line between cells is tested from each side;
            // repeats cannot change a maximum.
            for (int r = 0; r <= step; ++r) {
                for (int k = 0; k <= step; ++k) {
                    const float level = CellHeight(a, b, c, d, step, r, k);
                    error = std::max(error, std::fabs(heights[Vertex(row0 + r, column0 + k)] - level));
                }
            }
        }
    }
    return error;
}

// The unit normal at texel (column, row) of the red channel seen as heights
// of `amplitude` per unit: central differences, the edge texel standing in
// for its missing neighbour.
pm::Vec3 TexelNormal(const tbTexels& map, int column, int row, float amplitude) {
    auto red = [&map](int c, int r) {
        c = std::clamp(c, 0, map.width - 1);
        r = std::clamp(r, 0, map.height - 1);
        return static_cast<float>(map.At(c, r)[kRed]) / 255.0f;
    };
    const float dx = (red(column + 1, row) - red(column - 1, row)) * 0.5f * amplitude;
    const float dz = (red(column, row + 1) - red(column, row - 1)) * 0.5f * amplitude;
    // The y of 1 keeps the vector from having zero length; level ground gives (0, 1, 0).
    return pm::Normalize(pm::Vec3{-dx, 1.0f, -dz});
}

void ComputeBox(tbTerrainPatch& patch, int column, int row, int mapWidth, int mapHeight) {
    // Centres the whole map on the world origin: for a width of 33, column 0 starts at 0 - 16 =
    // -16 cells and column 1 at 0.
    const float ox = static_cast<float>(kPatchCells * column) - static_cast<float>(mapWidth - 1) / 2.0f;
    const float oz = static_cast<float>(kPatchCells * row) - static_cast<float>(mapHeight - 1) / 2.0f;
    // Starts inside out so that the first vertex sets both corners. The full heights are enough,
    // as coarser levels only blend heights of the same patch.
    patch.box = {{1e7f, 1e7f, 1e7f}, {-1e7f, -1e7f, -1e7f}};
    for (int r = 0; r < kPatchSide; ++r) {
        for (int c = 0; c < kPatchSide; ++c) {
            const pm::Vec3 p{kCellSize * (static_cast<float>(c) + ox), patch.heights[0][Vertex(r, c)],
                             kCellSize * (static_cast<float>(r) + oz)};
            patch.box.min = pm::Minimize(patch.box.min, p);
            patch.box.max = pm::Maximize(patch.box.max, p);
        }
    }
}

}  // namespace

float CellHeight(float a, float b, float c, float d, int step, int row, int column) {
    const float s = static_cast<float>(step);
    const float r = static_cast<float>(row);
    const float k = static_cast<float>(column);
    // On the diagonal both formulas agree, so the surface has no step there. With a 0, b 4, c 8, d
    // 20, step 4, row 1 and column 3, each gives 5.
    if (row + column < step) {
        return a + k * (b - a) / s + r * (c - a) / s;
    }
    return d + (s - k) * (c - d) / s + (s - r) * (b - d) / s;
}

tbTerrainPatches BuildPatches(const tbTexels& heightMap, float heightScale, float amplitude) {
    tbTerrainPatches out;
    out.mapWidth = heightMap.width;
    out.mapHeight = heightMap.height;
    // A width of 40 gives 39 / 16 = 2 columns, which use texels 0 to 32.
    out.columns = (heightMap.width - 1) / kPatchCells;
    out.rows = (heightMap.height - 1) / kPatchCells;
    out.patches.resize(static_cast<std::size_t>(out.Count()));
    out.normals.resize(static_cast<std::size_t>(out.Count()) * kPatchVertices);
    for (int m = 0; m < out.rows; ++m) {
        for (int k = 0; k < out.columns; ++k) {
            const int n = m * out.columns + k;
            tbTerrainPatch& patch = out.patches[static_cast<std::size_t>(n)];
            patch.number = n;
            for (int r = 0; r < kPatchSide; ++r) {
                for (int c = 0; c < kPatchSide; ++c) {
                    // Neighbours read the same border texel (c = 16 of patch 0 and c = 0 of patch
                    // 1 are both texel 16), so their full heights meet without a gap.
                    const int column = kPatchCells * k + c;
                    const int row = kPatchCells * m + r;
                    const std::uint8_t* texel = heightMap.At(column, row);
                    const float height = static_cast<float>(texel[kBlue]) * heightScale;
                    for (auto& level : patch.heights) {
                        level[Vertex(r, c)] = height;
                    }
                    patch.alpha[Vertex(r, c)] = static_cast<float>(texel[kAlpha]);
                    out.normals[static_cast<std::size_t>(n) * kPatchVertices + Vertex(r, c)] =
                        TexelNormal(heightMap, column, row, amplitude);
                }
            }
            // Needs all of the patch's full heights, so it cannot move into the vertex loop. Level
            // 1 has cells 2 wide, level 2 has 4; errors[0] stays 0.
            for (int level = 1; level < kLevelCount; ++level) {
                patch.errors[static_cast<std::size_t>(level)] = LevelError(patch.heights[0], 1 << level);
            }
            for (int level = 1; level < kMorphLevels; ++level) {
                for (int r = 0; r < kPatchSide; ++r) {
                    for (int c = 0; c < kPatchSide; ++c) {
                        // Reads level 0 and writes only levels above it, so the source stays
                        // intact while the copies made earlier are replaced.
                        patch.heights[static_cast<std::size_t>(level)][Vertex(r, c)] =
                            LevelHeight(patch.heights[0], 1 << level, r, c);
                    }
                }
            }
            ComputeBox(patch, k, m, heightMap.width, heightMap.height);
        }
    }
    return out;
}

std::vector<float> CopyTexels(const tbTexels& map) {
    std::vector<float> texels;
    texels.reserve(static_cast<std::size_t>(map.width) * static_cast<std::size_t>(map.height) * 4);
    for (int row = 0; row < map.height; ++row) {
        for (int column = 0; column < map.width; ++column) {
            const std::uint8_t* texel = map.At(column, row);
            // Swaps blue and red on the way out: bytes 0, 51, 255, 255 become 1, 0.2, 0, 1.
            for (int byte : {2, 1, 0, 3}) {
                texels.push_back(static_cast<float>(texel[byte]) / 255.0f);
            }
        }
    }
    return texels;
}

}  // namespace Tamber::Terrain
