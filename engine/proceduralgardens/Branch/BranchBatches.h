#pragma once

#include <array>
#include <functional>

#include "engine/core/Element/Group.h"
#include "platform/math/Types.h"

namespace Tamber::ProceduralGardens {

// The most element matrices one draw of a tree takes.
inline constexpr int kTreeBatchSlots = 14;

// One draw of a tree's batch: the element matrices (transposed) and the
// vertex and index range of the mesh data it covers.
struct tbTreeBatch {
    std::array<platform::math::Matrix, kTreeBatchSlots> matrices{};
    int slots = 0;
    int vertices = 0;
    int triangles = 0;
    int startIndex = 0;
    int minVertex = 0;
};

// The vertices and triangles of part `part` of the mesh data drawn.
using tbPartCountsFn = std::function<void(int part, int& vertices, int& triangles)>;

// Walks the elements of `group` that are enabled and not parked (world
// height -100000), element k taking part k mod `parts`, and calls `draw`
// for each batch: full at 14 matrices or at copies x parts, whatever is left
// at the end. After a batch cut at 14 the range moves on past it, else it
// starts again at 0.
void DrawTreeBatches(const tbGroup& group, int parts, int copies, const tbPartCountsFn& counts,
                     const std::function<void(const tbTreeBatch&)>& draw);

}  // namespace Tamber::ProceduralGardens
