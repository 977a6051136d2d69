/*
 * Derives point, ring and step counts from splines and descriptions for the check, the sweep and
 * the visible-step limit, which must all agree on them.
 */
#include "engine/mesh/LoftMeshData/LoftRingCounts.h"

#include <algorithm>
#include <cmath>

#include "engine/spline/Spline/ISpline.h"

namespace Tamber::Mesh {

int TruncateToInt(float value) {
    // 2^31 is the first float outside the int range.
    if (!std::isfinite(value) || value >= 2147483648.0f || value < -2147483648.0f) {
        // Casting such a value to int would be undefined behaviour.
        return 0;
    }
    return static_cast<int>(value);
}

int SplinePointCount(const tbISpline& spline) {
    // Neighbouring segments share a point: 3 nodes with 10 steps give 9 points.
    return spline.GetTotalStepCount() - spline.GetNodeCount() + 2;
}

int WindowPointCount(int pathPoints, const tbLoftDesc& desc) {
    const float span = desc.end - desc.start;
    return TruncateToInt(static_cast<float>(pathPoints) * span);
}

int RingCount(int points, float stepFactor) {
    const float thinned = static_cast<float>(points - 1) / stepFactor;
    // For 10 points and factor 2, 9 / 2 = 4.5 truncates to 4, giving 5 rings.
    return std::max(TruncateToInt(thinned) + 1, 0);
}

int WindowFirstStep(int steps, const tbLoftDesc& desc) {
    return TruncateToInt(static_cast<float>(steps) * desc.start);
}

int WindowEndStep(int steps, const tbLoftDesc& desc) {
    return TruncateToInt(static_cast<float>(steps) * desc.end);
}

}  // namespace Tamber::Mesh
