/*
 * Builds the water plane as a fan of rows whose spacing follows the viewing angle, so near rows
 * lie close together and far ones wide apart. BuildWaterGrid adds the rows from near to far, then
 * joins neighbouring rows into triangles.
 */
#include "engine/water/WaterSurface/WaterGrid.h"

#include <cmath>
#include <numbers>

namespace Tamber::Water {

namespace {

// The far row's distance.
constexpr float kFarRow = 1034.24f * 0.25f;
constexpr int kQuadsPerRow = kWaterGridColumns - 1;
// The rows start this many angle steps behind straight down.
constexpr int kStepsBehind = 3;

void AddRow(tbWaterGrid& grid, float z, float halfWidth) {
    const float step = 2.0f * halfWidth / static_cast<float>(kQuadsPerRow);
    for (int i = 0; i < kWaterGridColumns; ++i) {
        grid.vertices.push_back({-halfWidth + static_cast<float>(i) * step, 0.0f, z});
    }
    ++grid.rows;
}

}  // namespace

tbWaterGrid BuildWaterGrid(float fieldOfView, float aspect) {
    const float step = fieldOfView / 25.0f;
    const float slope = std::tan(fieldOfView / 2.0f) * aspect;
    const float widthSquared = slope * slope;
    constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;
    tbWaterGrid grid;
    float lastZ = 0.0f;
    // Each angle from its step count, so that no rounding piles up.
    for (int k = -kStepsBehind;; ++k) {
        const float angle = static_cast<float>(k) * step;
        // Stops short of the horizon, where the tangent grows without bound. For a 60-degree view
        // the step is 2.4 degrees, so the last angle is 37 x 2.4 = 88.8.
        if (angle >= kHalfPi - step / 3.0f) {
            break;
        }
        const float z = std::tan(angle);
        // The camera is one unit up, so the row's centre is sqrt(z * z + 1) away; the half width
        // is that distance times the slope.
        AddRow(grid, z, std::sqrt((z * z + 1.0f) * widthSquared));
        lastZ = z;
    }
    if (lastZ < kFarRow) {
        AddRow(grid, kFarRow, std::sqrt(widthSquared * (kFarRow * kFarRow + 1.0f)));
    }
    for (int row = 0; row + 1 < grid.rows; ++row) {
        for (int i = 0; i < kQuadsPerRow; ++i) {
            const auto t = static_cast<std::uint16_t>(row * kWaterGridColumns + i);
            const auto up = static_cast<std::uint16_t>(t + kWaterGridColumns);
            // The first quad gives 0, 29, 30 and 0, 30, 1.
            grid.indices.insert(grid.indices.end(),
                                {t, up, static_cast<std::uint16_t>(up + 1), t,
                                 static_cast<std::uint16_t>(up + 1), static_cast<std::uint16_t>(t + 1)});
        }
    }
    return grid;
}

}  // namespace Tamber::Water
