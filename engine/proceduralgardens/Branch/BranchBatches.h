#pragma once

#include <array>
#include <functional>

#include "engine/core/Element/Group.h"
#include "engine/mesh/MeshData/BatchWalker.h"
#include "platform/math/Types.h"

namespace Tamber::ProceduralGardens {

// The most element matrices one draw of a tree takes.
inline constexpr int kTreeBatchSlots = Mesh::kBatchSlots;

// One draw of a tree's batch: the vertex and index range of the mesh data
// it covers and the element matrices (transposed).
struct tbTreeBatch : Mesh::tbBatchRange {
    std::array<platform::math::Matrix, kTreeBatchSlots> matrices{};
};

// The vertices and triangles of part `part` of the mesh data drawn.
using tbPartCountsFn = std::function<void(int part, int& vertices, int& triangles)>;

// The tree's batches through the mesh kinds' walker (Mesh::WalkBatches):
// the enabled elements of `group` not parked at world height -100000,
// element k taking part k mod `parts`, each batch drawn by `draw` when 14
// matrices are full, the copies x parts of the buffers are used up or the
// elements end. A tree's copies are a pool like a static mesh's, so past
// the copies the elements start over at the first; a parked element ends
// the walk when there are several parts, as it would shift the rest.
void DrawTreeBatches(const tbGroup& group, int parts, int copies, const tbPartCountsFn& counts,
                     const std::function<void(const tbTreeBatch&)>& draw);

}  // namespace Tamber::ProceduralGardens
