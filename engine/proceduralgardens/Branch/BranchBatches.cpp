/*
 * Adapts the shared batch walker to trees: its callbacks give it the part sizes, write each
 * element's transposed world matrix into one batch and hand that batch to `draw`.
 */
#include "engine/proceduralgardens/Branch/BranchBatches.h"

#include "engine/core/Element/Element.h"
#include "platform/math/Matrix.h"

namespace Tamber::ProceduralGardens {

void DrawTreeBatches(const tbGroup& group, int parts, int copies, const tbPartCountsFn& counts,
                     const std::function<void(const tbTreeBatch&)>& draw) {
    // One batch serves all draws, so `draw` must use it before returning; slots past the current
    // range can still hold matrices of an earlier draw.
    tbTreeBatch batch;
    Mesh::WalkBatches(
        group, parts, copies, Mesh::tbCopiesEnd::kStartOver,
        [&counts](int part) {
            int vertices = 0;
            int triangles = 0;
            counts(part, vertices, triangles);
            return Mesh::tbPartSize{vertices, triangles, triangles};
        },
        [&batch](const tbElement& element, int slot) {
            batch.matrices[static_cast<std::size_t>(slot)] =
                platform::math::Transpose(element.GetWorldMatrix());
        },
        [&](const Mesh::tbBatchRange& range) {
            static_cast<Mesh::tbBatchRange&>(batch) = range;
            draw(batch);
        });
}

}  // namespace Tamber::ProceduralGardens
