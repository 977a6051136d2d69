#pragma once

#include <string>

namespace Tamber {

// One bone-animation clip: per bone, scale, rotation and position keys in
// the clip's time unit (ticks). Made and owned by the mesh manager; the rigs
// of skinned meshes play clips by index. Main thread only.
class tbIBonesAnimation {
public:
    virtual ~tbIBonesAnimation() = default;
    virtual const std::wstring& GetName() const = 0;
    // The clip's length in ticks, as its file gives it (not derived from the
    // key times); the rig moves to the next clip of a sequence past it.
    virtual float GetLength() const = 0;
};

}  // namespace Tamber
