#include "engine/spline/SplineStep/SplineStep.h"

#include "platform/math/Vector.h"

namespace Tamber {

namespace pm = platform::math;

Matrix FrameMatrix(const Vec3& position, const Vec3& forward, const Vec3& up) {
    // The rows of the look-at view's transpose, written directly: inverting
    // the view numerically would only add rounding to an orthonormal frame.
    const Vec3 zAxis = pm::Normalize(forward);
    const Vec3 xAxis = pm::Normalize(pm::Cross(up, zAxis));
    const Vec3 yAxis = pm::Cross(zAxis, xAxis);
    Matrix out;
    out.m[0][0] = xAxis.x;
    out.m[0][1] = xAxis.y;
    out.m[0][2] = xAxis.z;
    out.m[1][0] = yAxis.x;
    out.m[1][1] = yAxis.y;
    out.m[1][2] = yAxis.z;
    out.m[2][0] = zAxis.x;
    out.m[2][1] = zAxis.y;
    out.m[2][2] = zAxis.z;
    out.m[3][0] = position.x;
    out.m[3][1] = position.y;
    out.m[3][2] = position.z;
    return out;
}

void UpdateFrameMatrix(tbSplineStep& step) {
    step.matrix = FrameMatrix(step.position, step.forward, step.up);
}

}  // namespace Tamber
