#include <algorithm>

#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Root/Tamber.h"
#include "engine/mesh/Loft/Loft.h"
#include "engine/mesh/LoftMeshData/ILoftMeshData.h"
#include "engine/mesh/MeshData/MeshDrawShared.h"
#include "engine/mesh/MeshData/MeshPickShared.h"

namespace Tamber::Mesh {

int tbLoft::Pick(std::uintptr_t argument) {
    PickInstance(*reinterpret_cast<tbInstance*>(argument));
    return 1;
}

void tbLoft::PickInstance(tbInstance& instance) {
    // A loft without groups (its path spline was missing) is never hit.
    if (m_Groups.empty()) {
        return;
    }
    Tamber* root = Tamber::GetInstance();
    if (!AnswersPick(*root, instance)) {
        return;
    }
    tbPickSearch search(*root, StatisticsBlock(tbMeshStatistics::kLoft));
    const int groups = std::min(instance.GetGroupCount(), static_cast<int>(m_Groups.size()));
    for (int g = 0; g < groups; ++g) {
        const tbGroup* group = instance.GetGroup(g);
        const tbILoftMeshData& data = *m_Groups[static_cast<std::size_t>(g)]->GetLoftMeshData();
        const int parts = data.GetPartCount();
        if (parts == 0) {
            continue;
        }
        // The second-coarsest level, over the full length.
        const int level = std::max(data.GetLODCount() - 2, 0);
        for (int k = 0; k < group->GetElementCount(); ++k) {
            tbElement* element = group->GetElement(k);
            const float height = element->GetWorldPosition().y;
            if (element->GetEnabled() == 0 || height == kHiddenHeight || height == kUnpickableHeight) {
                continue;
            }
            const int part = k % parts;
            const tbStaticMeshVertex* vertices = data.GetPartVertices(part);
            const std::uint16_t* indices = data.GetPartIndices(part, level);
            if (vertices == nullptr || indices == nullptr) {
                continue;
            }
            search.TestPart(vertices, indices, data.GetPartTriangleCount(part, level),
                            element->GetWorldMatrix(), tbPickWinding::kEdge1CrossEdge2,
                            static_cast<tbILoft*>(this), instance, *element, part);
        }
    }
    search.Offer(*root, instance.GetPickKind());
}

}  // namespace Tamber::Mesh
