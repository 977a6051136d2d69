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
    for (std::size_t g = 0; g < m_Groups.size(); ++g) {
        tbGroup* group = instance.GetGroup(static_cast<int>(g));
        const std::vector<tbIStaticMeshData*>& levels = m_Groups[g]->GetLevels();
        if (group == nullptr || levels.empty()) {
            continue;
        }
        // Picking reads a coarser level than drawing.
        const tbIStaticMeshData* data = levels[std::max(static_cast<int>(levels.size()) - 2, 0)];
        const int parts = data->GetPartCount();
        if (parts == 0) {
            continue;
        }
        for (int e = 0; e < group->GetElementCount(); ++e) {
            tbElement* element = group->GetElement(e);
            const float height = element->GetWorldPosition().y;
            if (element->GetEnabled() == 0 || height == kHiddenHeight || height == kUnpickableHeight) {
                continue;
            }
            const int part = e % parts;
            const tbStaticMeshVertex* vertices = data->GetPartVertices(part);
            const std::uint16_t* indices = data->GetPartIndices(part);
            // A part that kept no geometry has nothing to pick against.
            if (vertices == nullptr || indices == nullptr) {
                continue;
            }
            search.TestPart(vertices, indices, data->GetPartTriangleCount(part, 0), element->GetWorldMatrix(),
                            tbPickWinding::kEdge1CrossEdge2, static_cast<tbIStaticMesh*>(this), instance,
                            *element, part);
        }
    }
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
