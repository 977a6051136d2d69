#include <algorithm>

#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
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
    Tamber* root = Tamber::GetInstance();
    if (!AnswersPick(*root, instance)) {
        return;
    }
    tbPickSearch search(*root, StatisticsBlock(tbMeshStatistics::kPrimitive));
    const int groups = std::min(instance.GetGroupCount(), static_cast<int>(m_Groups.size()));
    for (int g = 0; g < groups; ++g) {
        const tbGroup* group = instance.GetGroup(g);
        const tbIPrimitiveMeshData& data = *m_Groups[static_cast<std::size_t>(g)]->GetPrimitiveMeshData();
        const int parts = data.GetPartCount();
        if (parts == 0) {
            continue;
        }
        const int level = std::max(0, data.GetLODCount() - 2);
        for (int k = 0; k < group->GetElementCount(); ++k) {
            tbElement* element = group->GetElement(k);
            // Primitive elements are tested at their own position, not the
            // world one.
            const float height = element->GetPosition().y;
            if (element->GetEnabled() == 0 || height == kHiddenHeight || height == kUnpickableHeight) {
                continue;
            }
            const int part = k % parts;
            const tbStaticMeshVertex* vertices = data.GetPartVertices(part);
            const std::uint16_t* indices = data.GetPartIndices(part, level);
            if (vertices == nullptr || indices == nullptr) {
                continue;
            }
            // The triangle must face the ray as e2 x e1 reckons it.
            search.TestPart(vertices, indices, data.GetPartTriangleCount(part, level),
                            element->GetWorldMatrix(), tbPickWinding::kEdge2CrossEdge1,
                            static_cast<tbIPrimitive*>(this), instance, *element, part);
        }
    }
    search.Offer(*root, instance.GetPickKind());
}

}  // namespace Tamber::Mesh
