#pragma once

#include "platform/math/Types.h"

namespace Tamber {

using platform::math::Matrix;
using platform::math::Vec3;

// One sample of a spline segment with its frame. Everything that rides or is
// swept along a spline reads these instead of evaluating the curve. A plain
// value: copying copies every field.
class tbSplineStep {
public:
    // An empty step: every vector and the distance zero, the identity matrix.
    tbSplineStep() = default;
    tbSplineStep(const tbSplineStep&) = default;
    tbSplineStep& operator=(const tbSplineStep&) = default;
    virtual ~tbSplineStep() = default;

    Vec3 position;
    // Unit tangent in the direction of travel.
    Vec3 forward;
    // Unit vector to the right of travel: cross(up, forward).
    Vec3 side;
    // Unit up vector of the (banked) frame.
    Vec3 up;
    // Straight-line distance travelled from the first step of the same
    // segment (0 at that step), not from the start of the spline.
    float distance = 0.0f;
    // The frame's world matrix, see FrameMatrix.
    Matrix matrix;
};

// The world matrix of the frame at `position` facing `forward` with the up
// hint `up`: the inverse of the left-handed look-at view from `position`
// toward position + forward. Its rows are normalise(cross(up, forward)), the
// re-orthogonalised up, normalise(forward) and the position. An up along the
// forward (or a zero forward) leaves the rows that need it zero.
Matrix FrameMatrix(const Vec3& position, const Vec3& forward, const Vec3& up);

// Rebuilds step.matrix from the step's position, forward and up.
void UpdateFrameMatrix(tbSplineStep& step);

}  // namespace Tamber
