#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Types.h"

namespace Tamber::Water {

// Vertices in one row of the water grid.
inline constexpr int kWaterGridColumns = 29;

// The water plane in camera-relative units for a camera one unit above it
// looking along +z: rows of 29 vertices from just behind the camera out to
// the horizon at angle steps of a 25th of the field of view, and a last row
// far away, each as wide as the view at its distance. Triangles clockwise
// seen from above.
struct tbWaterGrid {
    int rows = 0;
    std::vector<platform::math::Vec3> vertices;
    std::vector<std::uint16_t> indices;
};

// `fieldOfView` vertical, in radians; `aspect` width over height.
tbWaterGrid BuildWaterGrid(float fieldOfView, float aspect);

}  // namespace Tamber::Water
