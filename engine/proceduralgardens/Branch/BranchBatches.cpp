#include "engine/proceduralgardens/Branch/BranchBatches.h"

#include "engine/core/Element/Element.h"
#include "platform/math/Matrix.h"

namespace Tamber::ProceduralGardens {
namespace {

constexpr float kParkedHeight = -100000.0f;

}  // namespace

void DrawTreeBatches(const tbGroup& group, int parts, int copies, const tbPartCountsFn& counts,
                     const std::function<void(const tbTreeBatch&)>& draw) {
    if (parts <= 0) {
        return;
    }
    const int full = copies * parts;
    tbTreeBatch batch;
    int counted = 0;
    for (int k = 0; k < group.GetElementCount(); ++k) {
        const tbElement* element = group.GetElement(k);
        if (element->GetEnabled() == 0 || element->GetWorldPosition().y == kParkedHeight) {
            continue;
        }
        batch.matrices[static_cast<std::size_t>(batch.slots++)] =
            platform::math::Transpose(element->GetWorldMatrix());
        ++counted;
        int vertices = 0;
        int triangles = 0;
        counts((counted - 1) % parts, vertices, triangles);
        batch.vertices += vertices;
        batch.triangles += triangles;
        if (batch.slots == kTreeBatchSlots || batch.slots == full) {
            draw(batch);
            const bool cut = batch.slots == kTreeBatchSlots && batch.slots != full;
            batch.startIndex = cut ? batch.startIndex + 3 * batch.triangles : 0;
            batch.minVertex = cut ? batch.minVertex + batch.vertices : 0;
            batch.slots = 0;
            batch.vertices = 0;
            batch.triangles = 0;
        }
    }
    if (batch.slots > 0) {
        draw(batch);
    }
}

}  // namespace Tamber::ProceduralGardens
