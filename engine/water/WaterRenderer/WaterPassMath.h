#pragma once

#include "platform/math/Types.h"

namespace Tamber::Water {

// The two passes, by the kinds the renderer draws them with.
enum class tbWaterPass {
    Reflection = 2,
    Refraction = 4,
};

// How far above the water plane both passes cut the scene, so that what
// stands in the water's skin shows through rather than in the mirror.
inline constexpr float kClipPlaneLift = 0.5f;

// The mirror in the plane y = height: x and z kept, y becomes 2 height - y.
platform::math::Matrix MirrorInWater(float height);

// Clip plane 0 of a pass in clip space: the world plane y = height + lift,
// keeping what lies above it for the reflection and below it for the
// refraction, carried by the inverse transpose of `viewProjection`. A
// singular matrix leaves the plane in world space.
platform::math::Plane PassClipPlane(tbWaterPass pass, float height,
                                    const platform::math::Matrix& viewProjection);

}  // namespace Tamber::Water
