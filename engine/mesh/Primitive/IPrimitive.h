#pragma once

#include <cstdint>

#include "engine/mesh/Mesh/IMesh.h"
#include "engine/mesh/Mesh/IMeshGroup.h"

namespace Tamber {

// The group of a primitive: one material, the primitive mesh data of the
// descriptions drawn with it and three switches, 0 at creation. Flag B draws
// the group in the water's reflection pass, flag C in its refraction pass;
// flag A is stored only.
class tbIPrimitiveGroup : public tbIMeshGroup {
public:
    // Each set returns 1.
    virtual int SetGroupFlagA(int flag) = 0;
    virtual int GetGroupFlagA() const = 0;
    virtual int SetGroupFlagB(int flag) = 0;
    virtual int GetGroupFlagB() const = 0;
    virtual int SetGroupFlagC(int flag) = 0;
    virtual int GetGroupFlagC() const = 0;
};

// A mesh whose geometry is generated from shape records (the coaster's
// supports): groups of one material each, instances whose elements show the
// parts of each group's mesh data, instanced drawing and picking. Main thread
// only.
class tbIPrimitive : public tbIMesh {
public:
    // The pick test of one instance (the argument is the tbInstance*, as the
    // instance's Events::kPick passes it) against the root's pick
    // segment; the root's result becomes this hit when it is the nearest so
    // far. Returns 1.
    virtual int Pick(std::uintptr_t instance) = 0;
    // Builds every group's cylinders again from the shape records as they
    // are now (the records must keep their counts), refills the vertex
    // buffers and re-places every instance's elements. Returns 1.
    virtual int Rebuild() = 0;
};

}  // namespace Tamber
