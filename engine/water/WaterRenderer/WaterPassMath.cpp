/*
 * Builds the mirror matrix and the clip plane for the water passes.
 */
#include "engine/water/WaterRenderer/WaterPassMath.h"

#include "platform/math/Geometry.h"
#include "platform/math/Matrix.h"

namespace Tamber::Water {

namespace pm = platform::math;

pm::Matrix MirrorInWater(float height) {
    pm::Matrix mirror = pm::Scaling(1.0f, -1.0f, 1.0f);
    // Row 3 holds the translation for row vectors: at height 3, y = 5 becomes -5 + 6 = 1.
    mirror.m[3][1] = 2.0f * height;
    return mirror;
}

pm::Plane PassClipPlane(tbWaterPass pass, float height, const pm::Matrix& viewProjection) {
    const float side = pass == tbWaterPass::Reflection ? 1.0f : -1.0f;
    // At height 10 the reflection keeps y - 10.5 >= 0, the refraction 10.5 - y >= 0.
    const pm::Plane world{0.0f, side, 0.0f, -side * (height + kClipPlaneLift)};
    pm::Matrix inverse;
    if (!pm::Inverse(viewProjection, inverse)) {
        return world;
    }
    return pm::TransformPlane(world, pm::Transpose(inverse));
}

}  // namespace Tamber::Water
