/*
 * Looks up sequences and clips in the mesh manager's tables for the rig, turning unusable records
 * into empty results.
 */
#include "engine/mesh/Bones/MeshManagerClipSource.h"

#include "engine/mesh/BonesAnimation/BonesAnimation.h"
#include "engine/mesh/MeshManager/MeshManager.h"

namespace Tamber::Mesh {

std::optional<tbBonesSequence> tbMeshManagerClipSource::GetSequence(int index) const {
    if (index < 0 || index >= kSequenceCount) {
        return std::nullopt;
    }
    const tbAnimationSequence& record = *m_Manager.GetAnimationSequence(index);
    // Subtracting avoids overflow in the sum: with 100 indices, a run of 3 may start at 97 but not
    // at 98.
    if (record.clipCount <= 0 || record.clips < 0 || record.clips > kClipIndexCount - record.clipCount) {
        return std::nullopt;
    }
    // The slots are a view into the manager's array, not a copy.
    return tbBonesSequence{
        .slots = std::span<const int>(m_Manager.GetClipIndices() + record.clips,
                                      static_cast<std::size_t>(record.clipCount)),
        .continueStep = record.loopPosition,
        .startTime = record.loopTime,
        .mode = record.transition,
    };
}

tbBonesAnimation* tbMeshManagerClipSource::GetClip(int index) const {
    return dynamic_cast<tbBonesAnimation*>(m_Manager.GetBonesAnimation(index));
}

}  // namespace Tamber::Mesh
