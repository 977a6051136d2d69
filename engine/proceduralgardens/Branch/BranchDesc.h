#pragma once

#include <string>

#include "engine/core/Parameters/IParameters.h"

namespace Tamber {
struct tbProjectModel;
}

namespace Tamber::ProceduralGardens {

struct tbTreeRecord;

// What "tbBranch" is made from: the tree's records and the level's model
// (neither owned; both outlive the tree, the model may be null), the wood
// material's name and the leaf material's (empty: no leaves).
struct tbDescBranch : tbDesc<tbDescBranch> {
    using tbDesc::tbDesc;
    const tbTreeRecord* tree = nullptr;
    std::wstring woodMaterial;
    std::wstring leafMaterial;
    const tbProjectModel* model = nullptr;
};

}  // namespace Tamber::ProceduralGardens
