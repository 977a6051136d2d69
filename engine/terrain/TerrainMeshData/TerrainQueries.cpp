#include "engine/terrain/TerrainMeshData/TerrainQueries.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/math/Vector.h"

namespace Tamber::Terrain {

namespace pm = platform::math;

namespace {

constexpr float kDegreesPerRadian = 57.2957763671875f;
// Hits at or beyond this distance along the ray do not count.
constexpr float kFarthestHit = 100000.0f;
constexpr int kRayLevel = 2;

std::size_t Vertex(int row, int column) {
    return static_cast<std::size_t>(row) * kPatchSide + column;
}

// The heights a query reads for a patch's current level: levels 1 to 3 as
// stored, the full ones for 0 and 4.
const std::array<float, kPatchVertices>& QueryHeights(const tbTerrainPatch& patch) {
    const int level = static_cast<int>(patch.level);
    return patch.heights[static_cast<std::size_t>(level >= 1 && level <= 3 ? level : 0)];
}

// Half the terrain's extent along one axis of `texels` texels.
float HalfExtent(int texels) {
    return static_cast<float>(texels - 1) * kCellSize * 0.5f;
}

struct tbCorners {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;
};

tbCorners CellCorners(const std::array<float, kPatchVertices>& heights, int row, int column) {
    return {heights[Vertex(row, column)], heights[Vertex(row, column + 1)], heights[Vertex(row + 1, column)],
            heights[Vertex(row + 1, column + 1)]};
}

// A ray-triangle hit: distance along the unit direction and barycentric u, v.
struct tbTriangleHit {
    float distance = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
};

// Both faces; no hit behind the origin or for a ray in the triangle's plane.
std::optional<tbTriangleHit> IntersectTriangle(const pm::Vec3& origin, const pm::Vec3& direction,
                                               const pm::Vec3& p0, const pm::Vec3& p1, const pm::Vec3& p2) {
    const pm::Vec3 edge1 = p1 - p0;
    const pm::Vec3 edge2 = p2 - p0;
    const pm::Vec3 p = pm::Cross(direction, edge2);
    const float determinant = pm::Dot(edge1, p);
    if (std::fabs(determinant) < 1e-7f) {
        return std::nullopt;
    }
    const float inverse = 1.0f / determinant;
    const pm::Vec3 t = origin - p0;
    const float u = pm::Dot(t, p) * inverse;
    if (u < 0.0f || u > 1.0f) {
        return std::nullopt;
    }
    const pm::Vec3 q = pm::Cross(t, edge1);
    const float v = pm::Dot(direction, q) * inverse;
    if (v < 0.0f || u + v > 1.0f) {
        return std::nullopt;
    }
    const float distance = pm::Dot(edge2, q) * inverse;
    if (distance < 0.0f) {
        return std::nullopt;
    }
    return tbTriangleHit{distance, u, v};
}

// One axis of the walk: the patch and the cell in it, the world coordinate
// of the cell's low edge, the next cell line the ray meets (shifted
// coordinates) and the direction of travel.
struct tbWalkAxis {
    int patch = 0;
    int cell = 0;
    float low = 0.0f;
    float next = 0.0f;
    float step = 0.0f;
    int increment = 0;

    // Moves to the neighbouring cell; false when that leaves the patches.
    bool Cross(int patches) {
        cell += increment;
        if (cell > kPatchCells - 1) {
            cell = 0;
            ++patch;
        } else if (cell < 0) {
            cell = kPatchCells - 1;
            --patch;
        }
        low += step;
        next += step;
        return patch >= 0 && patch < patches;
    }
};

// The walk axis of shifted coordinate `shifted` (world + half extent) for a
// direction component `direction`; the patch is below 0 or past `patches`
// when the point lies outside.
tbWalkAxis StartAxis(float shifted, float half, float direction) {
    const float grid = shifted / kCellSize;
    const float line = std::floor(grid);
    tbWalkAxis axis;
    axis.patch = static_cast<int>(std::floor(grid / static_cast<float>(kPatchCells)));
    axis.cell = static_cast<int>(line) - kPatchCells * axis.patch;
    axis.low = kCellSize * line - half;
    const bool forward = direction > 0.0f;
    axis.next = kCellSize * line + (forward ? kCellSize : 0.0f);
    axis.step = forward ? kCellSize : -kCellSize;
    axis.increment = forward ? 1 : -1;
    return axis;
}

}  // namespace

int TerrainHeight(const tbTerrainPatches& patches, float& height, float& slope, float x, float z) {
    if (patches.Count() == 0) {
        height = 0.0f;
        return 0;
    }
    const pm::Box& first = patches.patches.front().box;
    const pm::Box& last = patches.patches.back().box;
    if (!(first.min.x <= x && x <= last.max.x && first.min.z <= z && z <= last.max.z)) {
        height = 0.0f;
        return 0;
    }
    const float gx = (HalfExtent(patches.mapWidth) + x) / kCellSize;
    const float gz = (HalfExtent(patches.mapHeight) + z) / kCellSize;
    // Truncation picks the patch and cell; the far border, which would fall
    // one past the last of each, is read from the last cell's far side.
    const int k = std::min(static_cast<int>(gx * 0.0625f), patches.columns - 1);
    const int m = std::min(static_cast<int>(gz * 0.0625f), patches.rows - 1);
    int column = static_cast<int>(gx - static_cast<float>(kPatchCells * k));
    int row = static_cast<int>(gz - static_cast<float>(kPatchCells * m));
    float fx = gx - std::floor(gx);
    float fz = gz - std::floor(gz);
    if (column > kPatchCells - 1) {
        column = kPatchCells - 1;
        fx = 1.0f;
    }
    if (row > kPatchCells - 1) {
        row = kPatchCells - 1;
        fz = 1.0f;
    }
    const tbTerrainPatch& patch = patches.patches[static_cast<std::size_t>(m) * patches.columns + k];
    const tbCorners h = CellCorners(QueryHeights(patch), row, column);
    const float rise =
        std::max({std::fabs(h.b - h.a), std::fabs(h.c - h.a), std::fabs(h.c - h.d), std::fabs(h.b - h.d)});
    slope = std::atan2(rise, kCellSize) * kDegreesPerRadian;
    if (fz < 1.0f - fx) {
        height = h.a + fx * (h.b - h.a) + fz * (h.c - h.a);
    } else {
        height = h.d + (1.0f - fx) * (h.c - h.d) + (1.0f - fz) * (h.b - h.d);
    }
    return 1;
}

void IntersectTerrain(const tbTerrainPatches& patches, tbPickResult& result, const tbPickRay& segment,
                      int& triangleTests) {
    result = {};
    const pm::Vec3 delta = segment.end - segment.start;
    const float length = pm::Length(delta);
    if (length == 0.0f) {
        return;
    }
    const pm::Vec3 direction = pm::Scale(delta, 1.0f / length);
    const float halfX = HalfExtent(patches.mapWidth);
    const float halfZ = HalfExtent(patches.mapHeight);
    pm::Vec3 current = segment.start;
    tbWalkAxis x = StartAxis(current.x + halfX, halfX, direction.x);
    tbWalkAxis z = StartAxis(current.z + halfZ, halfZ, direction.z);
    if (x.patch < 0 || x.patch >= patches.columns || z.patch < 0 || z.patch >= patches.rows) {
        result.hit = 2;
        return;
    }
    const float ax = std::fabs(direction.x);
    const float az = std::fabs(direction.z);
    float remaining = length;
    for (;;) {
        const tbTerrainPatch& patch =
            patches.patches[static_cast<std::size_t>(z.patch) * patches.columns + x.patch];
        const tbCorners h = CellCorners(patch.heights[kRayLevel], z.cell, x.cell);
        const float highest = std::max({h.a, h.b, h.c, h.d});
        const float lowest = direction.y < 0.0f ? current.y + direction.y * remaining : current.y;
        if (lowest <= highest) {
            const pm::Vec3 a{x.low, h.a, z.low};
            const pm::Vec3 b{x.low + kCellSize, h.b, z.low};
            const pm::Vec3 c{x.low, h.c, z.low + kCellSize};
            const pm::Vec3 d{x.low + kCellSize, h.d, z.low + kCellSize};
            const pm::Vec3 triangles[2][3] = {{a, c, b}, {d, b, c}};
            float nearest = kFarthestHit;
            int counted = -1;
            tbTriangleHit best;
            for (int t = 0; t < 2; ++t) {
                ++triangleTests;
                const std::optional<tbTriangleHit> hit = IntersectTriangle(
                    segment.start, direction, triangles[t][0], triangles[t][1], triangles[t][2]);
                if (hit && hit->distance <= length && hit->distance < nearest) {
                    nearest = hit->distance;
                    counted = t;
                    best = *hit;
                }
            }
            if (counted >= 0) {
                const pm::Vec3& p0 = triangles[counted][0];
                const pm::Vec3& p1 = triangles[counted][1];
                const pm::Vec3& p2 = triangles[counted][2];
                result.hit = 1;
                result.point = p0 + pm::Scale(p1 - p0, best.u) + pm::Scale(p2 - p0, best.v);
                result.normal = pm::Normalize(pm::Cross(pm::Normalize(p1 - p0), pm::Normalize(p2 - p0)));
                return;
            }
        }
        if (ax == 0.0f && az == 0.0f) {
            // Straight up or down: the start cell was the only one.
            return;
        }
        const float shiftedX = current.x + halfX;
        const float shiftedZ = current.z + halfZ;
        const float tx = ax > 0.0f ? std::fabs(x.next - shiftedX) / ax : 0.0f;
        const float tz = az > 0.0f ? std::fabs(z.next - shiftedZ) / az : 0.0f;
        const bool crossX = az == 0.0f || (ax > 0.0f && tz >= tx);
        const bool crossZ = ax == 0.0f || (az > 0.0f && tz <= tx);
        const float t = crossX ? tx : tz;
        // A segment that ends inside this cell ends here, even at the
        // terrain's edge.
        if (remaining < t) {
            return;
        }
        if (crossX && !x.Cross(patches.columns)) {
            result.hit = 2;
            return;
        }
        if (crossZ && !z.Cross(patches.rows)) {
            result.hit = 2;
            return;
        }
        remaining -= t;
        current = current + pm::Scale(direction, t);
    }
}

}  // namespace Tamber::Terrain
