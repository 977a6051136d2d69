#pragma once

#include <vector>

#include "engine/mesh/Mesh/IMeshData.h"
#include "engine/proceduralgardens/MeshDataBranch/BranchNode.h"

namespace Tamber::ProceduralGardens {

// The wood of one or more trees at one level of detail, grown from their
// records when it is made. Its parts' per-part values A, B and C are each
// part's animated flag, sway weight and bend weight.
class tbIMeshDataBranch : public tbIMeshData {
public:
    // The part's leaf clusters (the first part's when `part` is out of range;
    // a mesh data without parts has none to give).
    virtual const std::vector<tbLeafCluster>& GetPartLeafClusters(int part) const = 0;
    virtual float GetLodDistance() const = 0;
};

}  // namespace Tamber::ProceduralGardens
