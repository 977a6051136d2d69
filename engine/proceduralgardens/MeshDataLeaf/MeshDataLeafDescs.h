#pragma once

#include <string>
#include <vector>

#include "engine/core/Parameters/IParameters.h"
#include "engine/proceduralgardens/MeshDataBranch/BranchNode.h"

namespace Tamber {
struct tbProjectModel;
}

namespace Tamber::ProceduralGardens {

struct tbTreeRecord;

// One tree of a leaf mesh data: its records, the level's model that stands
// for it (may be null) and the leaf clusters of the wood's part it dresses.
// None is owned; all must outlive the leaf data.
struct tbLeafPartDesc {
    std::wstring name;
    const tbTreeRecord* tree = nullptr;
    const tbProjectModel* model = nullptr;
    const std::vector<tbLeafCluster>* clusters = nullptr;
};

// What "tbMeshDataLeaf" is made from.
struct tbDescMeshDataLeaf : tbDesc<tbDescMeshDataLeaf> {
    using tbDesc::tbDesc;
    std::vector<tbLeafPartDesc> parts;
    float lodLevel = 1.0f;
    float lodDistance = 0.0f;
};

}  // namespace Tamber::ProceduralGardens
