#pragma once

#include <cstdint>

#include "engine/mesh/Mesh/IMesh.h"
#include "engine/mesh/Mesh/IMeshGroup.h"

namespace Tamber {

// The group of a loft: one material and the loft mesh data of every loft
// description drawn with it, a user value (0 at creation; nothing in the
// engine reads it) and a four-float shader constant (-1 each at creation;
// the loft uploads the first group's to c3 when its first value is not -1).
class tbILoftGroup : public tbIMeshGroup {
public:
    // Returns 1.
    virtual int SetUserValue(int value) = 0;
    virtual int GetUserValue() const = 0;
    // Returns 1.
    virtual int SetShaderConstant(float red, float green, float blue, float alpha) = 0;
};

// A mesh swept along a path spline: groups of one material each, instances
// whose elements show the parts of each group's mesh data, per-instance
// level-of-detail choice, instanced drawing and picking. Main thread only.
class tbILoft : public tbIMesh {
public:
    // The pick test of one instance (the argument is the tbInstance*, as the
    // instance's Events::kPick passes it) against the root's pick
    // segment, at the second-coarsest level and over the full length whatever
    // the visible steps; the root's result becomes this hit when it is the
    // nearest so far. Returns 1.
    virtual int Pick(std::uintptr_t instance) = 0;
    // Sweeps every group's vertices again from the current path (every ring
    // for -1, else the ring at `step` of the first segment), refills the
    // vertex buffers and re-places every instance's elements. The spline must
    // keep its node and step counts. Returns 1.
    virtual int Rebuild(int step) = 0;
    // Limits every group's drawing to the first `steps` path steps. Returns 1.
    virtual int SetVisibleSteps(int steps) = 0;
};

}  // namespace Tamber
