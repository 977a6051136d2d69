#pragma once

#include "engine/proceduralgardens/Branch/Branch.h"

namespace Tamber::ProceduralGardens {

// The tree on the graphics device: a batch's matrices go to the vertex
// registers from c40, four a matrix, and its triangles are drawn as one
// indexed list.
class tbBranchPlatform : public tbBranch {
public:
    explicit tbBranchPlatform(const tbIParameters* desc);

protected:
    int DrawBatch(const tbTreeBatch& batch) override;
};

}  // namespace Tamber::ProceduralGardens
