#pragma once

#include <string>
#include <utility>

#include "platform/math/Types.h"

namespace Tamber {
class tbISpline;
}

namespace Tamber::Spline {

// One profile of a loft or of a distribution: a curve in its own x-y plane
// (x across, y up) whose steps are the profile points, and where along the
// loft it applies in full, as a fraction from 0 (first ring) to 1 (last
// ring). The spline is not owned; it and the record must outlive every loft
// built from them, which keep pointers to both.
class tbCrossSectionDesc {
public:
    tbCrossSectionDesc(std::wstring name, tbISpline* spline, float position)
        : name(std::move(name)), spline(spline), position(position) {}
    virtual ~tbCrossSectionDesc() = default;
    tbCrossSectionDesc(const tbCrossSectionDesc&) = default;
    tbCrossSectionDesc& operator=(const tbCrossSectionDesc&) = default;

    std::wstring name;
    tbISpline* spline = nullptr;
    float position = 0.0f;
    // Not read by the sweep.
    platform::math::Vec3 scale{1.0f, 1.0f, 1.0f};
};

}  // namespace Tamber::Spline
