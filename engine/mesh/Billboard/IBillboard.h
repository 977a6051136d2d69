#pragma once

#include <cstdint>

#include "engine/mesh/Mesh/IMesh.h"
#include "engine/mesh/Mesh/IMeshGroup.h"

namespace Tamber {

// Many small camera-facing quads drawn with few draw calls: one group (a
// material and generated billboard data) and any number of instances, every
// element of which is one quad. Up to ten quads go to one draw call through
// constant registers.
class tbIBillboard : public tbIMesh {
public:
    // The instance's render event (the argument is the tbInstance*): queues
    // the instance for this frame unless every element of its first group is
    // beyond the draw distance, and arms the billboard's pass entry on the
    // first instance of the frame. Returns 1.
    virtual int QueueInstance(std::uintptr_t instance) = 0;
};

// The group of a billboard: its material and its billboard data, the scene
// model it came from (may be null) and one integer copied from it.
class tbIBillboardGroup : public tbIMeshGroup {
public:
    // Copied from the model, nothing reads it yet. Returns 1.
    virtual int SetGroupValueA(int value) = 0;
    virtual int GetGroupValueA() const = 0;
};

}  // namespace Tamber
