#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/terrain/TerrainMeshData/TerrainLevels.h"
#include "platform/math/Types.h"

namespace Tamber::Terrain {

// A locked 32-bit texture: rows of `pitch` bytes, each texel blue, green,
// red, alpha. Not owned.
struct tbTexels {
    const std::uint8_t* bits = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;

    const std::uint8_t* At(int column, int row) const {
        return bits + static_cast<std::ptrdiff_t>(row) * pitch + static_cast<std::ptrdiff_t>(column) * 4;
    }
};

// One patch of 16 x 16 cells: the heights of its 17 x 17 vertices (rows
// along z first) at full resolution and as levels 1 to 3 show them, the
// height map's alpha per vertex, how far each level strays from the full
// heights, its world box, and the levels it and its four edges draw at
// (toward -z, +x, +z, -x).
struct tbTerrainPatch {
    std::array<std::array<float, kPatchVertices>, kMorphLevels> heights{};
    std::array<float, kPatchVertices> alpha{};
    std::array<float, kLevelCount> errors{};
    platform::math::Box box;
    float level = 0.0f;
    std::array<float, 4> edgeLevels{};
    int number = 0;
};

// The patches of a height map and what is derived from it: P x Q patches
// numbered row by row (P = (W - 1) / 16 along x, Q = (H - 1) / 16 along z;
// texels past the last whole patch are ignored) and every patch vertex's
// unit normal.
struct tbTerrainPatches {
    int mapWidth = 0;
    int mapHeight = 0;
    int columns = 0;
    int rows = 0;
    std::vector<tbTerrainPatch> patches;
    std::vector<platform::math::Vec3> normals;

    int Count() const { return columns * rows; }
};

// Heights from the blue bytes of `heightMap` times `heightScale`, alpha
// from its alpha bytes, the levels' errors and heights, the boxes, and
// normals from its red bytes (central differences, clamped at the map's
// edges, `amplitude` per unit of red). The map must be at least 17 x 17.
tbTerrainPatches BuildPatches(const tbTexels& heightMap, float heightScale, float amplitude);

// The height a level cell with corners a (first row and column), b (next
// column), c (next row) and d gives at row offset `row` and column offset
// `column` (0 to `step`); the cell is split along its b-c diagonal, whose
// points take the far triangle.
float CellHeight(float a, float b, float c, float d, int step, int row, int column);

// Four floats per texel (red, green, blue, alpha, each byte / 255), rows one
// after another.
std::vector<float> CopyTexels(const tbTexels& map);

}  // namespace Tamber::Terrain
