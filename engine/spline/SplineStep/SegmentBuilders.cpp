/*
 * Computes the steps of Bezier and Catmull-Rom segments and looks steps up by distance or
 * parameter. BuildBezierSteps works in passes whose order matters: positions and distances, then
 * the two end frames, then the inner frames, which need the next position and the previous up, and
 * last BankSteps, which closes the remaining roll gap and builds the outstanding matrices. Nothing
 * is kept between calls; results go into the caller's span or are returned by value.
 */
#include "engine/spline/SplineStep/SegmentBuilders.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/Helpers/MathHelpers.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"

namespace Tamber {

namespace pm = platform::math;
using platform::math::Vec4;

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;

// Limits to [0, 1]; NaN gives 0.
float Clamp01(float value) {
    if (!(value > 0.0f)) {
        return 0.0f;
    }
    return value < 1.0f ? value : 1.0f;
}

float Cosine(float angle) {
    return static_cast<float>(std::cos(static_cast<double>(angle)));
}

float Sine(float angle) {
    return static_cast<float>(std::sin(static_cast<double>(angle)));
}

bool IsUnitScale(const Vec3& scale) {
    return scale.x == 1.0f && scale.y == 1.0f && scale.z == 1.0f;
}

// The parameter of step k of n.
float StepParameter(std::size_t k, std::size_t n) {
    // Five steps give 0, 0.25, 0.5, 0.75 and 1; a single step gives 0 instead of dividing by zero.
    return n > 1 ? static_cast<float>(k) / static_cast<float>(n - 1) : 0.0f;
}

// Spreads the roll that the followed frames still lack at the end frame
// (forward `endForward`, up `endUp`) over every step but the last.
void BankSteps(std::span<tbSplineStep> steps, const Vec3& endForward, const Vec3& endUp, bool easeOut,
               bool easeIn) {
    const std::size_t n = steps.size();
    // Needs at least two steps. In the end frame's view space its up is +y, so the last followed
    // up shows the missing roll as an angle in the xy plane.
    const Matrix endView = pm::LookAtLH({}, endForward, endUp);
    const Vec3 lastUp = pm::TransformNormal(steps[n - 2].up, endView);
    float angle =
        static_cast<float>(std::atan2(static_cast<double>(lastUp.y), static_cast<double>(lastUp.x)));
    if (angle < 0.0f) {
        angle = angle + kTwoPi;
    }
    // A matching up lies at a quarter turn and needs no correction. The wraps keep the twist
    // within half a turn, so the frames roll the shorter way: an up at 315 degrees gives 225, then
    // -135, hence a twist of +135.
    float correction = angle - kHalfPi;
    if (correction > kPi) {
        correction = correction - kTwoPi;
    }
    const float twist = -correction;
    // Divided by n, not n - 1: with five steps and a twist of 90 degrees, steps 0 to 3 turn by 0,
    // 18, 36 and 54, while the last keeps the end node's own frame.
    const float increment = twist / static_cast<float>(n);
    const float count = static_cast<float>(n);
    float linear = 0.0f;
    for (std::size_t s = 0; s + 1 < n; ++s) {
        const float fraction = static_cast<float>(s);
        float roll;
        // Halfway along, the share of the twist is 0.5 with both flags, about 0.29 with ease-out
        // alone (slow start) and about 0.71 with ease-in alone (slow finish).
        if (easeOut && easeIn) {
            roll = Clamp01(1.0f - (Cosine(kPi * fraction / count) + 1.0f) / 2.0f) * twist;
        } else if (easeOut) {
            roll = Clamp01(1.0f - Cosine(kHalfPi * fraction / count)) * twist;
        } else if (easeIn) {
            roll = Clamp01(Sine(kHalfPi * fraction / count)) * twist;
        } else {
            roll = linear;
            linear = linear + increment;
        }
        tbSplineStep& step = steps[s];
        // Turning about the step's own forward leaves the tangent alone. Side follows from the new
        // up, and the matrix must come last because it reads that up.
        step.up = pm::TransformNormal(step.up, pm::RotationAxis(step.forward, roll));
        step.side = pm::Cross(step.up, step.forward);
        UpdateFrameMatrix(step);
    }
}

}  // namespace

bool IsEasingSet(float easing) {
    // Truncation toward zero reaches 1 exactly when the value does; comparing
    // avoids converting values that no integer holds.
    return easing >= 1.0f;
}

Vec3 BezierPoint(const Vec3& p0, const Vec3& c0, const Vec3& c1, const Vec3& p1, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    // At t = 0.5 the weights are 0.125, 0.375, 0.375 and 0.125.
    const Vec4 w = pm::Transform(Vec4{t3, t2, t, 1.0f}, kBezierBasis);
    return p0 * w.x + c0 * w.y + c1 * w.z + p1 * w.w;
}

tbBezierSegment BuildBezierSteps(const tbBezierEnd& from, const tbBezierEnd& to, const Vec3& scale,
                                 const Vec3& pivot, std::span<tbSplineStep> steps) {
    Vec3 fromForward;
    Vec3 fromUp;
    AnglesToVectors(from.rotation, fromForward, fromUp);
    Vec3 toForward;
    Vec3 toUp;
    AnglesToVectors(to.rotation, toForward, toUp);

    tbBezierSegment segment;
    segment.outControlPoint = from.position + fromForward * from.tangentLength;
    segment.inControlPoint = to.position - toForward * to.tangentLength;
    const std::size_t n = steps.size();
    if (n == 0) {
        return segment;
    }

    const bool scaled = !IsUnitScale(scale);
    for (std::size_t k = 0; k < n; ++k) {
        Vec3 point = BezierPoint(from.position, segment.outControlPoint, segment.inControlPoint, to.position,
                                 StepParameter(k, n));
        // Only the samples are scaled, not the control points returned; the distances below are
        // measured between scaled points.
        if (scaled) {
            const Vec3 offset = point - pivot;
            point = pivot + Vec3{offset.x * scale.x, offset.y * scale.y, offset.z * scale.z};
        }
        if (k > 0) {
            segment.length = segment.length + pm::Length(point - steps[k - 1].position);
        }
        steps[k].position = point;
        // Stores the running total, so the first step gets 0 and the last gets the full segment
        // length.
        steps[k].distance = segment.length;
    }

    tbSplineStep& first = steps[0];
    // Set before the inner loop, which starts from this up. Its matrix waits for the banking pass
    // unless this is the only step.
    first.forward = pm::Normalize(fromForward);
    first.up = pm::Normalize(fromUp);
    first.side = pm::Cross(first.up, first.forward);
    if (n == 1) {
        UpdateFrameMatrix(first);
        return segment;
    }
    tbSplineStep& last = steps[n - 1];
    last.forward = pm::Normalize(toForward);
    last.up = pm::Normalize(toUp);
    last.side = pm::Cross(last.up, last.forward);
    // Built here because the banking pass leaves the last step out.
    UpdateFrameMatrix(last);
    // Each inner frame turns the previous one onto the local tangent, so the
    // start roll is carried along the curve. The banking pass then turns
    // every frame but the last and builds their matrices.
    for (std::size_t k = 1; k + 1 < n; ++k) {
        tbSplineStep& step = steps[k];
        step.forward = pm::Normalize(steps[k + 1].position - step.position);
        step.side = pm::Normalize(pm::Cross(steps[k - 1].up, step.forward));
        step.up = pm::Normalize(pm::Cross(step.forward, step.side));
    }
    BankSteps(steps, toForward, toUp, IsEasingSet(from.easing), IsEasingSet(to.easing));
    return segment;
}

float BuildCatmullRomSteps(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3,
                           std::span<tbSplineStep> steps) {
    const std::size_t n = steps.size();
    if (n < 2) {
        return 0.0f;
    }
    float length = 0.0f;
    for (std::size_t k = 0; k < n; ++k) {
        const float t = StepParameter(k, n);
        const float t2 = t * t;
        const float t3 = t2 * t;
        // The weights are 0, 1, 0, 0 at t = 0 and 0, 0, 1, 0 at t = 1, so the curve passes through
        // p1 and p2. At t = 0.5 they are -0.0625, 0.5625, 0.5625 and -0.0625.
        const float w0 = (-t3 + 2.0f * t2 - t) / 2.0f;
        const float w1 = (3.0f * t3 - 5.0f * t2 + 2.0f) / 2.0f;
        const float w2 = (-3.0f * t3 + 4.0f * t2 + t) / 2.0f;
        const float w3 = (t3 - t2) / 2.0f;
        const Vec3 point = p0 * w0 + p1 * w1 + p2 * w2 + p3 * w3;
        if (k > 0) {
            length = length + pm::Length(point - steps[k - 1].position);
        }
        steps[k].position = point;
    }
    // A second loop, since each forward needs the next step's final position.
    for (std::size_t k = 0; k + 1 < n; ++k) {
        tbSplineStep& step = steps[k];
        step.forward = pm::Normalize(steps[k + 1].position - step.position);
        // This is cross((0, 1, 0), forward), horizontal whatever the slope.
        const Vec3 flat = pm::Normalize(Vec3{step.forward.z, 0.0f, -step.forward.x});
        if (flat.x != 0.0f || flat.z != 0.0f) {
            step.side = flat;
        } else {
            step.side = k > 0 ? steps[k - 1].side : Vec3{1.0f, 0.0f, 0.0f};
        }
        step.up = pm::Cross(step.forward, step.side);
        UpdateFrameMatrix(step);
    }
    // The last step has no successor to aim at, so it borrows the frame before it but keeps its
    // own position.
    tbSplineStep& last = steps[n - 1];
    const tbSplineStep& beforeLast = steps[n - 2];
    last.forward = beforeLast.forward;
    last.side = beforeLast.side;
    last.up = beforeLast.up;
    last.distance = beforeLast.distance;
    UpdateFrameMatrix(last);
    return length;
}

tbSplineStep StepAtDistance(std::span<const tbSplineStep> steps, float distance) {
    const std::size_t n = steps.size();
    if (n == 0) {
        return {};
    }
    tbSplineStep result = steps[n - 1];
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const tbSplineStep& a = steps[i];
        const tbSplineStep& b = steps[i + 1];
        const float span = b.distance - a.distance;
        // The span test avoids a division by zero at coincident steps. With distances 0, 2, 2, 5
        // and a request for 3, the pair 2 and 5 is chosen and f is 1/3. A negative distance
        // selects the first pair of unequal distances with f below 0.
        if (b.distance >= distance && span != 0.0f) {
            const float f = (distance - a.distance) / span;
            result.distance = distance;
            result.forward = pm::Lerp(a.forward, b.forward, f);
            result.position = pm::Lerp(a.position, b.position, f);
            result.side = pm::Lerp(a.side, b.side, f);
            result.up = pm::Lerp(a.up, b.up, f);
            // The blended axes are not normalised again in the result, but FrameMatrix normalises
            // the ones it builds.
            UpdateFrameMatrix(result);
            return result;
        }
    }
    return result;
}

tbSplineStep StepAtParameter(std::span<const tbSplineStep> steps, float t, const Vec3& position) {
    tbSplineStep result;
    if (!steps.empty()) {
        const float clamped = Clamp01(t);
        const auto last = static_cast<int>(steps.size()) - 1;
        // Rounds down: five steps at t = 0.6 give 2.4, so step 2. The frame is not interpolated,
        // and the result keeps that step's distance even though its position is replaced.
        const int index =
            std::clamp(static_cast<int>(std::floor(static_cast<float>(last) * clamped)), 0, last);
        result = steps[static_cast<std::size_t>(index)];
    }
    result.position = position;
    UpdateFrameMatrix(result);
    return result;
}

}  // namespace Tamber
