#pragma once

#include <optional>

#include "engine/mesh/Bones/BonesClipSource.h"

namespace Tamber::Mesh {

class tbMeshManager;

// The rig's view of the mesh manager: its sequence table and its list of
// bones animations.
class tbMeshManagerClipSource : public tbIBonesClipSource {
public:
    explicit tbMeshManagerClipSource(tbMeshManager& manager) : m_Manager(manager) {}

    // Records outside 0 ... 199, and the records the table leaves empty
    // (114 to 199), are no sequence; so is one whose clip numbers would lie
    // outside the manager's clip-index array.
    std::optional<tbBonesSequence> GetSequence(int index) const override;
    // Null outside the list or for an entry that is not a bones animation.
    tbBonesAnimation* GetClip(int index) const override;

private:
    tbMeshManager& m_Manager;
};

}  // namespace Tamber::Mesh
