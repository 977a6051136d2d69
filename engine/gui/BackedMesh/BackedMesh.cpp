/*
 * Brings an instance's first group to a wanted size by rebuilding it whole, so after a change of
 * count the caller gets new elements to set up.
 */
#include "engine/gui/BackedMesh/BackedMesh.h"

#include "engine/core/Element/Group.h"
#include "engine/mesh/Mesh/IMeshGroup.h"
#include "engine/mesh/MeshData/PartElements.h"

namespace Tamber::GUI {

tbGroup* FirstGroupWithElements(tbInstance& instance, const tbIMesh& backing, int count) {
    tbGroup* group = instance.GetGroup(0);
    if (group == nullptr || backing.GetMeshGroupCount() == 0) {
        return nullptr;
    }
    // An equal count keeps the old elements with the offsets and parameters they had.
    if (group->GetElementCount() == count) {
        return group;
    }
    group->DeleteElements();
    if (count > 0) {
        Mesh::AddPartElements(instance, *group, *backing.GetMeshGroup(0)->GetMeshData(), instance.GetScale(),
                              count);
    }
    instance.ComputeBoundingBox();
    return group;
}

}  // namespace Tamber::GUI
