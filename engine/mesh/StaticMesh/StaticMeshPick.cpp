#include <algorithm>

#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Root/Tamber.h"
#include "engine/mesh/MeshData/MeshDrawShared.h"
#include "engine/mesh/MeshData/MeshPickShared.h"
#include "engine/mesh/StaticMesh/StaticMesh.h"
#include "engine/mesh/StaticMeshData/IStaticMeshData.h"

namespace Tamber::Mesh {

int tbStaticMesh::Pick(std::uintptr_t argument) {
    PickInstance(*reinterpret_cast<tbInstance*>(argument));
    return 1;
}

void tbStaticMesh::PickInstance(tbInstance& instance) {
    Tamber* root = Tamber::GetInstance();
    if (!AnswersPick(*root, instance)) {
        return;
    }
    tbPickSearch search(*root, StatisticsBlock(tbMeshStatistics::kStatic));
    // A part that kept no geometry has nothing to pick against.
    SearchLevelGroups(search, instance, m_Groups, tbPickHeight::kWorld, tbPickWinding::kEdge1CrossEdge2,
                      static_cast<tbIStaticMesh*>(this));
    tbPickResult local = search.Candidate();
    local.kind = instance.GetPickKind();
    // Unlike lofts and primitives, any earlier answer (the terrain's 2 too)
    // is kept unless this hit is at least as near.
    tbPickResult& current = root->GetPickResult();
    if (current.hit != 0) {
        if (local.hit != 0 && local.distance <= current.distance) {
            current = local;
        }
    } else {
        current = local;
    }
}

}  // namespace Tamber::Mesh
