#pragma once

#include "engine/core/Node/INode.h"
#include "engine/spline/SplineStep/SplineStep.h"

namespace Tamber {

// A node of a spline: a point with an orientation that owns the curve
// segment from itself to the next node, cut into steps. Setters return 1.
// Main thread only.
class tbISplineNode : public tbINode {
public:
    // Yaw, pitch and roll in radians: what the curve builders read.
    virtual const Vec3& GetNodeRotation() const = 0;
    // Stores the angles; direction, up and side are not recomputed.
    virtual int SetNodeRotation(float yaw, float pitch, float roll) = 0;
    // The side vector.
    virtual int SetOrientation(float x, float y, float z) = 0;
    virtual const Vec3& GetOrientation() const = 0;
    // The Bezier control point before the node (written by the previous
    // node's BuildTrackSteps) and after it (written by its own).
    virtual int SetInControlPoint(float x, float y, float z) = 0;
    virtual const Vec3& GetInControlPoint() const = 0;
    virtual int SetOutControlPoint(float x, float y, float z) = 0;
    virtual const Vec3& GetOutControlPoint() const = 0;
    virtual int SetInTangentLength(float length) = 0;
    virtual float GetInTangentLength() const = 0;
    virtual int SetOutTangentLength(float length) = 0;
    virtual float GetOutTangentLength() const = 0;

    // Step `index` of the segment; the index is not checked: callers keep it
    // within 0 .. GetStepCount() - 1. Valid until the next SetStepCount.
    virtual tbSplineStep* GetStep(int index) = 0;
    virtual const tbSplineStep* GetStep(int index) const = 0;
    // Copies `step` into slot `index` (not checked either).
    virtual int SetStep(int index, const tbSplineStep& step) = 0;
    // Stores the count (a negative count is taken as 0). Growing past the
    // capacity discards every step and allocates fresh empty steps, twice the
    // old capacity or the count when that is larger; otherwise the steps keep
    // their contents.
    virtual int SetStepCount(int count) = 0;
    virtual int GetStepCount() const = 0;

    // Builds the Bezier segment to `next`: control points (next's in control
    // point included), steps with distances and banked frames, and the
    // length. A node scale other than (1, 1, 1) scales the samples about
    // `pivot`. `next` must not be null.
    virtual int BuildTrackSteps(tbISplineNode* next, const Vec3& pivot) = 0;
    // The Bezier point at `t` (unscaled) of the segment to `next` as the last
    // BuildTrackSteps left its control points, with the frame of the step at
    // floor((count - 1) * t), t clamped to [0, 1].
    virtual tbSplineStep EvaluateTrackStep(const tbISplineNode* next, float t) const = 0;
    // Builds the Catmull-Rom segment to `next` through `previous` and
    // `afterNext` (none may be null): steps with flat frames, and the length.
    virtual int BuildSteps(const tbISplineNode* previous, const tbISplineNode* next,
                           const tbISplineNode* afterNext) = 0;

    // The segment's length.
    virtual float GetLength() const = 0;
    virtual int SetLength(float length) = 0;
    // The step at `distance` from the segment's first step, interpolated
    // between neighbouring steps; beyond the last step, a copy of it.
    virtual tbSplineStep GetStepAtDistance(float distance) const = 0;

    // The out-bank easing number.
    virtual float GetUserValue1() const = 0;
    // The in-bank easing number.
    virtual float GetUserValue2() const = 0;
};

}  // namespace Tamber
