#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/mesh/BonesMeshData/BonesSkeleton.h"
#include "engine/mesh/BonesMeshData/SkinnedVertex.h"
#include "engine/mesh/MeshData/PartMeshData.h"

namespace Tamber::Mesh {

// Animation numbers a part maps to clips.
inline constexpr int kAnimationSlots = 200;
inline constexpr float kDefaultAnimationRate = 30.0f;

// For each animation number, the index of its clip in the mesh manager's
// clip list (-1: none) and its playback rate in frames per second.
struct tbBonesAnimationMap {
    std::array<std::int32_t, kAnimationSlots> clips;
    std::array<float, kAnimationSlots> rates;

    tbBonesAnimationMap() {
        clips.fill(-1);
        rates.fill(kDefaultAnimationRate);
    }
};

// One part of skinned mesh data: its geometry, its bones and the skeleton
// they hang from, and the animation map the rig plays from.
class tbBonesMeshDataBasePart : public tbMeshDataPart {
public:
    using tbMeshDataPart::tbMeshDataPart;

    // Bone matrices the part uses; equals bones.size() and boneMap.size().
    int boneCount = 0;
    tbBonesAnimationMap animationMap;
    // For each bone matrix the part uses, the rig bone it shows (-1: none);
    // every entry lies within -1 ... boneCount - 1.
    std::vector<std::int32_t> boneMap;
    // The part's vertices as read (w 0), with their tangent frames.
    std::vector<tbSkinnedVertex> vertices;
    // Three per triangle, each below the vertex count.
    std::vector<std::uint16_t> indices;
    std::vector<tbBoneRecord> bones;
    tbBonesSkeleton skeleton;
    // The frame named "WEAPON_R", or null.
    tbBonesFrame* attachment = nullptr;
};

}  // namespace Tamber::Mesh
