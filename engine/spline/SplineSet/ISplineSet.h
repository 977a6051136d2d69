#pragma once

namespace Tamber {

class tbISpline;

// One entry of a spline set: a spline (not owned) and the number stored
// with it.
class tbISplineGroup {
public:
    virtual ~tbISplineGroup() = default;
    virtual tbISpline* GetSpline() const = 0;
    virtual float GetValue() const = 0;
};

// A named, ordered list of splines, each paired with a number. Main thread only.
class tbISplineSet {
public:
    virtual ~tbISplineSet() = default;
    virtual int GetSplineCount() const = 0;
    // Appends (spline, value); the spline is not owned and must outlive its
    // use through the set. Returns 1.
    virtual int AddSpline(tbISpline* spline, float value) = 0;
    // Entry `index` (not checked: 0 .. GetSplineCount() - 1).
    virtual tbISplineGroup* GetSplineGroup(int index) const = 0;
};

}  // namespace Tamber
