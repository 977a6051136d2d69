#pragma once

#include <string>

namespace Tamber {

namespace Mesh {
class tbBonesMeshDataBasePart;
}

// The animation state of one copy of a skeleton, carried by every element of
// a skinned instance. Owned by its element. Main thread only.
class tbIBonesRig {
public:
    virtual ~tbIBonesRig() = default;
    virtual const std::wstring& GetName() const = 0;
    // Fires Events::kApplyQueuedAndUpdate on the rig's own event manager, then
    // advances the pose through the mesh manager's sequences and clips with
    // the part's animation map and poses the part's skeleton
    // (tbBonesRig::UpdatePose). Returns 1.
    virtual int Update(Mesh::tbBonesMeshDataBasePart& part) = 0;
    virtual int GetBoneCount() const = 0;
    // The clip time, in ticks.
    virtual float GetClipTime() const = 0;
};

}  // namespace Tamber
