#pragma once

#include "engine/mesh/Loft/LoftDescs.h"

namespace Tamber {
class tbISpline;
}

namespace Tamber::Mesh {

// The counts the sweep derives from its splines and descriptions, each in
// single precision exactly as the closing checks expect: ring counts and
// windows computed in double disagree with the walk for valid descriptions.

// The distinct points of a spline whose segments share their end points:
// total steps - nodes + 2.
int SplinePointCount(const tbISpline& spline);
// The path points inside a description's window: trunc(points x (end - start)).
int WindowPointCount(int pathPoints, const tbLoftDesc& desc);
// The rings of `points` path points thinned by `stepFactor`:
// trunc((points - 1) / stepFactor) + 1, never below 0.
int RingCount(int points, float stepFactor);
// The path steps of a segment of `steps` steps that the window keeps:
// [trunc(steps x start), trunc(steps x end)).
int WindowFirstStep(int steps, const tbLoftDesc& desc);
int WindowEndStep(int steps, const tbLoftDesc& desc);
// trunc(value) for a finite value within the int range, else 0.
int TruncateToInt(float value);

}  // namespace Tamber::Mesh
