/*
 * Checks the water grid for one field of view and aspect, in the units of a camera at height 1.
 * One test fixes the buffer sizes and the depths of chosen rows, the other the width of each row
 * and the winding of each triangle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/water/WaterSurface/WaterGrid.h"

namespace water_test {
namespace {

using Tamber::Water::BuildWaterGrid;
using Tamber::Water::kWaterGridColumns;

TEST(WaterGrid, TheGridForAThirdOfPiAtFourToThreeHasItsBufferSizes) {
    const Tamber::Water::tbWaterGrid grid = BuildWaterGrid(1.0471976f, 4.0f / 3.0f);
    // 42 rows of 29 columns make 1218 vertices; 41 strips of 28 cells with 6 indices make 6888.
    EXPECT_EQ(grid.rows, 42);
    EXPECT_EQ(grid.vertices.size(), 1218u);
    EXPECT_EQ(grid.indices.size(), 6888u);
    EXPECT_LT(*std::max_element(grid.indices.begin(), grid.indices.end()), 1218);
    // Three steps behind the camera first, the last angular row near the
    // horizon, then the far row.
    EXPECT_NEAR(grid.vertices.front().z, std::tan(-3.0f * 1.0471976f / 25.0f), 1e-6f);
    // Row 40 is 37 angular steps ahead: tan(37 * 1.0471976 / 25) = 47.74. One more step would pass
    // the vertical angle of pi / 2, where the tangent turns negative.
    EXPECT_NEAR(grid.vertices[std::size_t{40} * kWaterGridColumns].z, 47.74f, 0.01f);
    EXPECT_EQ(grid.vertices.back().z, 258.56f);
}

TEST(WaterGrid, EachRowSpansTheViewSymmetricallyAndTrianglesTurnClockwiseFromAbove) {
    const Tamber::Water::tbWaterGrid grid = BuildWaterGrid(1.0471976f, 4.0f / 3.0f);
    const float slope = std::tan(1.0471976f / 2.0f) * 4.0f / 3.0f;
    const auto columns = static_cast<std::size_t>(kWaterGridColumns);
    for (std::size_t row = 0; row < static_cast<std::size_t>(grid.rows); ++row) {
        const auto& first = grid.vertices[row * columns];
        const auto& last = grid.vertices[row * columns + 28];
        EXPECT_FLOAT_EQ(first.x, -last.x);
        // The half width grows with the distance sqrt(z * z + 1) from the eye to the row.
        EXPECT_NEAR(last.x, std::sqrt((first.z * first.z + 1.0f) * slope * slope), 1e-3f * last.x);
    }
    for (std::size_t i = 0; i < grid.indices.size(); i += 3) {
        const auto& a = grid.vertices[grid.indices[i]];
        const auto& b = grid.vertices[grid.indices[i + 1]];
        const auto& c = grid.vertices[grid.indices[i + 2]];
        // x right, z up the page: clockwise has a negative signed area.
        const float area = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
        ASSERT_LT(area, 0.0f) << "triangle " << i / 3;
    }
}

}  // namespace
}  // namespace water_test
