#include "engine/core/Root/Tamber.h"
#include "engine/mesh/MeshData/MeshDrawShared.h"
#include "engine/mesh/MeshData/MeshPickShared.h"
#include "engine/mesh/Primitive/Primitive.h"
#include "engine/mesh/PrimitiveMeshData/IPrimitiveMeshData.h"

namespace Tamber::Mesh {

int tbPrimitive::Pick(std::uintptr_t argument) {
    PickInstance(*reinterpret_cast<tbInstance*>(argument));
    return 1;
}

void tbPrimitive::PickInstance(tbInstance& instance) {
    // Primitive elements are tested at their own position, not the world
    // one, and a triangle must face the ray as e2 x e1 reckons it.
    PickAndOffer(instance, m_Instances.Counters(), [&](tbPickSearch& search) {
        SearchPartGroups(search, instance, m_Groups, tbPickHeight::kLocal, tbPickWinding::kEdge2CrossEdge1,
                         static_cast<tbIPrimitive*>(this));
    });
}

}  // namespace Tamber::Mesh
