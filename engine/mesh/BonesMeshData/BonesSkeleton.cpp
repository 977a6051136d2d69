/*
 * Finds a frame by name, recursing into children but looping over siblings, so the stack grows
 * with the nesting and not with the number of siblings.
 */
#include "engine/mesh/BonesMeshData/BonesSkeleton.h"

namespace Tamber::Mesh {

tbBonesFrame* FindBonesFrame(tbBonesFrame* frame, std::string_view name) {
    if (frame == nullptr) {
        return nullptr;
    }
    if (frame->name == name) {
        return frame;
    }
    for (tbBonesFrame* child = frame->firstChild; child != nullptr; child = child->nextSibling) {
        if (tbBonesFrame* found = FindBonesFrame(child, name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace Tamber::Mesh
