#pragma once

#include "engine/light/LiSPSM/Geometry.h"

namespace Tamber::Light::LiSPSM {

// |a x b| of two unit vectors below this counts as parallel (an angle below
// about 1e-9 radians), where a cross product gives no usable direction.
inline constexpr double kParallelTolerance = 1e-9;

// Whether two directions are parallel or opposite (or one of them is zero).
bool AreParallel(const Vector3d& a, const Vector3d& b);

// The right-handed view at `eye` looking along `direction`: the rows of its
// rotation are s = normalise(d x normalise(up)), u = normalise(s x d) and -d,
// and its translation is (-(s . eye), -(u . eye), d . eye). When `up` is
// parallel to the direction (the cross product vanishes) the coordinate axis
// least aligned with the direction serves as up; a zero direction looks down
// -z. The result is finite for every finite input.
Matrix4d LookAt(const Vector3d& eye, const Vector3d& direction, const Vector3d& up);

Matrix4d Translation(const Vector3d& offset);
// diag(x, y, z, 1).
Matrix4d Scaling(double x, double y, double z);

// (x, y, z) -> (x, -z, y): a light looking down -z then looks along +y.
Matrix4d LightToUpRotation();
// Its inverse, (x, y, z) -> (x, z, -y).
Matrix4d UpToLightRotation();

// The right-handed perspective with the vertical focal factor
// f = -tan(2.094395088214827) = cot(30 degrees), a 60-degree field of view,
// aspect width / height and the depth range [nearDistance, farDistance].
Matrix4d EyeProjection(int width, int height, double nearDistance, double farDistance);

// The frustum from (-1, -1) to (1, 1) at distance n, reaching to n + d.
Matrix4d UnitFrustum(double n, double d);

// Maps `bounds` onto the cube from (-1, -1, -1) to (1, 1, 1). An axis on
// which the box has no extent (a flat box) is not scaled but centred on 0,
// so the result stays finite.
Matrix4d ScaleTranslateToFit(const Box& bounds);

}  // namespace Tamber::Light::LiSPSM
