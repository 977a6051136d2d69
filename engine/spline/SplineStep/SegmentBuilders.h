#pragma once

#include <span>

#include "engine/spline/SplineStep/SplineStep.h"

namespace Tamber {

// The curve maths of spline segments, on plain values: the nodes feed them
// and keep the results. All arithmetic in single precision.

// The cubic Bezier basis: the weight row (t^3, t^2, t, 1) times it gives the
// Bernstein weights (1-t)^3, 3t(1-t)^2, 3t^2(1-t), t^3.
inline constexpr Matrix kBezierBasis = {{{-1.0f, 3.0f, -3.0f, 1.0f},
                                         {3.0f, -6.0f, 3.0f, 0.0f},
                                         {-3.0f, 3.0f, 0.0f, 0.0f},
                                         {1.0f, 0.0f, 0.0f, 0.0f}}};

// A banking easing number counts as set when its value truncated to an
// integer is at least 1 (0.9 is unset, 1.0 and 1.7 are set).
bool IsEasingSet(float easing);

// One end of a Bezier segment: the node's position, yaw, pitch and roll, the
// tangent length on the segment's side of it, and its easing flag for it.
struct tbBezierEnd {
    Vec3 position;
    Vec3 rotation;
    float tangentLength = 0.0f;
    float easing = 0.0f;
};

// What building a Bezier segment yields beside its steps.
struct tbBezierSegment {
    // from.position + forward(from) * from.tangentLength.
    Vec3 outControlPoint;
    // to.position - forward(to) * to.tangentLength.
    Vec3 inControlPoint;
    // Sum of the straight distances between consecutive samples.
    float length = 0.0f;
};

// The Bezier point at parameter t of the curve p0, c0, c1, p1.
Vec3 BezierPoint(const Vec3& p0, const Vec3& c0, const Vec3& c1, const Vec3& p1, float t);

// Cuts the Bezier segment from `from` to `to` into steps.size() steps at
// t = k / (n - 1): positions (scaled componentwise about `pivot` unless
// `scale` is (1, 1, 1)), distances from the first step, and frames that start
// in `from`'s orientation, follow the curve, end in `to`'s orientation and
// spread the roll still missing at `to` over the steps (eased as the two
// easing flags ask). With a single step, that step is `from`'s frame at its
// position; with none, only the control points are computed.
tbBezierSegment BuildBezierSteps(const tbBezierEnd& from, const tbBezierEnd& to, const Vec3& scale,
                                 const Vec3& pivot, std::span<tbSplineStep> steps);

// The uniform Catmull-Rom segment from p1 (t = 0) to p2 (t = 1) cut into
// steps.size() steps, with unbanked frames whose side lies flat. Writes no
// distances except that the last step copies the one before it (with its
// frame). A forward straight up or down, which has no flat side, keeps the
// previous step's side, or takes (1, 0, 0) at the first step. Returns the
// segment length; fewer than two steps build nothing and give 0.
float BuildCatmullRomSteps(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3,
                           std::span<tbSplineStep> steps);

// The step at `distance` from the first step: interpolated linearly between
// the first pair of neighbours whose later one lies at or beyond it, skipping
// pairs at the same distance. A distance beyond every step, or fewer than two
// steps, gives a copy of the last step; no steps give an empty step.
tbSplineStep StepAtDistance(std::span<const tbSplineStep> steps, float distance);

// A copy of the step at floor((n - 1) * t) (t clamped to [0, 1]) moved to
// `position`, its matrix rebuilt there. No steps give an empty step at
// `position`.
tbSplineStep StepAtParameter(std::span<const tbSplineStep> steps, float t, const Vec3& position);

}  // namespace Tamber
