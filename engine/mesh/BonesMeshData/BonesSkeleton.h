#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Types.h"

namespace Tamber::Mesh {

// Bone and frame names are 8-bit text in 256-byte fields.
inline constexpr std::size_t kBonesNameSize = 256;

// One node of a skinned part's skeleton. The rig writes the pose fields
// every frame; the rest fields are the decomposition of the file matrix.
struct tbBonesFrame {
    std::string name;
    // Links into the skeleton's frames (not owned; the skeleton owns all).
    tbBonesFrame* firstChild = nullptr;
    tbBonesFrame* nextSibling = nullptr;
    // The sampled local transform; starts as the file matrix.
    platform::math::Matrix localPose;
    platform::math::Matrix fileMatrix;
    // The frame's pose times its parent's combined matrix.
    platform::math::Matrix combined;
    platform::math::Vec3 currentScale{1.0f, 1.0f, 1.0f};
    platform::math::Quat currentRotation;
    platform::math::Vec3 currentTranslation;
    platform::math::Vec3 restScale{1.0f, 1.0f, 1.0f};
    platform::math::Quat restRotation;
    platform::math::Vec3 restTranslation;

    // Sets the current values to the rest values.
    void ResetToRest() {
        currentScale = restScale;
        currentRotation = restRotation;
        currentTranslation = restTranslation;
    }
};

// A skeleton: every frame in file order, frames[0] the root. Frames never move
// in memory once made, so the links and bone records may point at them.
struct tbBonesSkeleton {
    std::vector<std::unique_ptr<tbBonesFrame>> frames;

    tbBonesFrame* Root() const { return frames.empty() ? nullptr : frames.front().get(); }
};

// One bone of a part: its name, the matrix that takes a vertex of the part
// into the bone's space, and the skeleton frame of the same name (not owned).
struct tbBoneRecord {
    std::string name;
    platform::math::Matrix offset;
    tbBonesFrame* frame = nullptr;
};

// The first frame named `name` exactly, depth first: `frame` itself, then
// each child's subtree in sibling order (never `frame`'s own siblings). Null
// when none matches or `frame` is null.
tbBonesFrame* FindBonesFrame(tbBonesFrame* frame, std::string_view name);

// The deepest nesting a skeleton may have; deeper files are refused so that
// the recursive walks stay within the stack.
inline constexpr int kMaxBonesFrameDepth = 256;

}  // namespace Tamber::Mesh
