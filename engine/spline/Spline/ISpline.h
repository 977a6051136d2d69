#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Node/INode.h"
#include "engine/spline/SplineNode/ISplineNode.h"
#include "engine/spline/SplineStep/SplineStep.h"

namespace Tamber {

class tbDistributeEntityDesc;
class tbIEventManager;

// An ordered chain of spline nodes that the spline creates and owns. Segment
// i runs from node i to node i + 1, so n nodes make n - 1 segments and the
// last node's own steps are unused; the last step of a segment and the first
// of the next are the same point. Setters return 1. Main thread only.
class tbISpline : public tbINode {
public:
    // Node `index` (not checked: 0 .. GetNodeCount() - 1).
    virtual tbISplineNode* GetNode(int index) const = 0;
    // The node of that name, or null.
    virtual tbISplineNode* FindNode(std::wstring_view name) const = 0;
    // Asks the root for a "tbSplineNode" of these values in the node list,
    // made now or, with `deferred` 1, at the root's next update (the result
    // is then null), registered on `eventManager` when one is given; a name
    // already in the list gives the existing node. Then recomputes the total
    // step count.
    virtual tbISplineNode* AddNode(std::wstring name, const Vec3& position, const Vec3& rotation,
                                   int stepCount, float inTangentLength, float outTangentLength,
                                   float outBankEasing, float inBankEasing, int deferred,
                                   tbIEventManager* eventManager) = 0;
    // Asks the root to delete the node from the list (now or deferred); the
    // total step count is not recomputed.
    virtual int DeleteNode(tbISplineNode* node, int deferred) = 0;
    virtual int GetNodeCount() const = 0;
    // The step at a global index (at least 0) that counts the steps of every
    // segment in turn; past the end, the last step of the last segment. Null
    // when the spline has no segment.
    virtual tbSplineStep* GetStep(int index) = 0;
    // Copies `step` into the slot GetStep finds; nothing past the end.
    virtual int SetStep(int index, const tbSplineStep& step) = 0;
    // The step counts of every node but the last, as of the latest AddNode.
    virtual int GetTotalStepCount() const = 0;
    // Box over every node but the last and its centre; then every segment's
    // Bezier steps (scaled about the centre) and the total length.
    virtual int ComputeBounds() = 0;
    // The Bezier point at `fraction` of the total length, with the frame of
    // the step before it. The end of the spline (fraction 1, within rounding)
    // is the last segment's end; beyond it, and on a spline without
    // segments, an empty step.
    virtual tbSplineStep Evaluate(float fraction) const = 0;
    // Every segment's Catmull-Rom steps, the end nodes standing in for their
    // missing neighbours, and the total length.
    virtual int ComputeLengths() = 0;
    // The total length.
    virtual float GetLength() const = 0;
    virtual int SetLength(float length) = 0;
    // The segment that holds `fraction` of the total length; the node count
    // minus one when none does.
    virtual int GetSegmentAt(float fraction) const = 0;
    // Scatters instances of the description's templates along the spline and
    // across its profiles, reusing the entities of `entities` first and
    // appending the new ones (see engine/spline/Distribution/
    // EntityDistribution.h). Returns 1.
    virtual int DistributeEntities(const tbDistributeEntityDesc& desc, std::vector<tbINode*>& entities) = 0;
};

}  // namespace Tamber
