#pragma once

#include <memory>
#include <vector>

namespace Tamber {

class tbISpline;

// Moves a column of scene nodes along a chain of splines: the leader travels
// forwards by the speed once per Update, each further member trails the one
// before it by its spacing along the curve. Setters return 1. Main thread only.
class tbIFollowSpline {
public:
    virtual ~tbIFollowSpline() = default;
    // Fires Events::kApplyQueuedAndUpdate on the follow spline's own event
    // manager, then advances the column by one frame at the root's frame
    // scale. Returns 1.
    virtual int Update() = 0;
    // The chain travelled, in order (not owned).
    virtual const std::vector<tbISpline*>& GetSplines() const = 0;
    // Replaces the chain by a copy of `splines`.
    virtual int SetSplines(const std::vector<tbISpline*>& splines) = 0;
    // Replaces the chain by `splines`, which callers handing one chain to
    // many follow splines share instead of copying (null: no splines). A
    // follow spline that cannot share copies.
    virtual int ShareSplines(const std::shared_ptr<const std::vector<tbISpline*>>& splines) {
        return SetSplines(splines != nullptr ? *splines : std::vector<tbISpline*>{});
    }
    // Miles per hour; negative moves the column backwards.
    virtual float GetSpeed() const = 0;
    virtual int SetSpeed(float speed) = 0;
    // The leader's spline in the chain; outside the chain the column stands still.
    virtual int GetSplineIndex() const = 0;
    virtual int SetSplineIndex(int index) = 0;
    // The leader's distance from the start of its current segment.
    virtual float GetDistance() const = 0;
    virtual int SetDistance(float distance) = 0;
    // The spline the last member of the column reached.
    virtual int GetLastFollowerSplineIndex() const = 0;
    // The step at or before the leader within its segment.
    virtual int GetStepIndex() const = 0;
    virtual int SetStepIndex(int index) = 0;
    // Whether the latest advance ran the leader off the end of the chain (it
    // then stands on the last step) or back past its start (it then wraps to
    // the end of the last spline).
    virtual bool HasReachedEnd() const = 0;
    // A looping column runs off the end of the last spline onto the start of
    // the first (and back), carrying the overshoot, and never reaches an end.
    virtual bool IsLooping() const = 0;
    virtual int SetLooping(bool looping) = 0;
};

}  // namespace Tamber
