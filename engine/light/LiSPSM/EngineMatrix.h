#pragma once

#include "engine/light/LiSPSM/Geometry.h"
#include "platform/math/Types.h"

namespace Tamber::Light::LiSPSM {

// The engine is left-handed with row-vector single-precision matrices; the
// library right-handed with column-vector doubles. A position or direction
// crosses over with its z negated.
Vector3d FromEngine(const platform::math::Vec3& v);

// The sixteen doubles copied in order into an engine matrix (which makes the
// row-vector transpose), with the third row negated so that the engine's z
// is negated on input. Values beyond float's range become infinities.
platform::math::Matrix ToEngineMatrix(const Matrix4d& m);

// ToEngineMatrix(view) with its output z negated too (the third column): a
// left-handed engine view, looking along +z.
platform::math::Matrix ToEngineViewMatrix(const Matrix4d& view);

// m * Translation(0, 0, 1) * Scaling(1, 1, 0.5): clip depth from -1..1 to 0..1.
platform::math::Matrix ToDepthRange(const platform::math::Matrix& m);

// inverse(cameraView) * lightViewProjection (row vectors): carries a camera
// view-space position to the light's clip space. Returns false and leaves
// `out` untouched when cameraView is singular.
bool ViewToLightMatrix(const platform::math::Matrix& cameraView,
                       const platform::math::Matrix& lightViewProjection, platform::math::Matrix& out);

}  // namespace Tamber::Light::LiSPSM
