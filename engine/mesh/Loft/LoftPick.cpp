/*
 * Answers an instance's pick event by searching the loft's groups for a hit, with heights taken in
 * world space and the winding given by edge 1 cross edge 2.
 */
#include "engine/core/Root/Tamber.h"
#include "engine/mesh/Loft/Loft.h"
#include "engine/mesh/LoftMeshData/ILoftMeshData.h"
#include "engine/mesh/MeshData/MeshDrawShared.h"
#include "engine/mesh/MeshData/MeshPickShared.h"

namespace Tamber::Mesh {

int tbLoft::Pick(std::uintptr_t argument) {
    // The argument must be a live tbInstance* carried as an integer, because it is dereferenced at
    // once.
    PickInstance(*reinterpret_cast<tbInstance*>(argument));
    return 1;
}

void tbLoft::PickInstance(tbInstance& instance) {
    // A loft without groups (its path spline was missing) is never hit.
    if (m_Groups.empty()) {
        return;
    }
    PickAndOffer(instance, m_Instances.Counters(), [&](tbPickSearch& search) {
        SearchPartGroups(search, instance, m_Groups, tbPickHeight::kWorld, tbPickWinding::kEdge1CrossEdge2,
                         static_cast<tbILoft*>(this));
    });
}

}  // namespace Tamber::Mesh
