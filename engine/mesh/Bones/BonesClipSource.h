#pragma once

#include <optional>
#include <span>

namespace Tamber::Mesh {

class tbBonesAnimation;

// An animation sequence as the rig plays it: the animation numbers of its
// entries in order, the entry play goes on from after the last one (-1 holds
// the last entry at its last tick), the clip time it goes on from, and how a
// cross-fade into it starts (5: at time 0).
struct tbBonesSequence {
    std::span<const int> slots;
    int continueStep = 0;
    float startTime = 0.0f;
    int mode = 0;
};

// What the rig reads of the mesh manager: the sequence table and the clip
// list.
class tbIBonesClipSource {
public:
    virtual ~tbIBonesClipSource() = default;
    // Sequence `index`; none when there is no such record or it has no
    // entries.
    virtual std::optional<tbBonesSequence> GetSequence(int index) const = 0;
    // The clip at `index` of the clip list; null when there is none.
    virtual tbBonesAnimation* GetClip(int index) const = 0;
};

}  // namespace Tamber::Mesh
