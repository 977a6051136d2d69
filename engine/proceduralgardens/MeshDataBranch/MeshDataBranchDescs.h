#pragma once

#include <string>
#include <vector>

#include "engine/core/Parameters/IParameters.h"
#include "platform/math/Types.h"

namespace Tamber {
struct tbProjectModel;
}

namespace Tamber::ProceduralGardens {

struct tbTreeRecord;

// One tree of a branch mesh data: its records (not owned, they must outlive
// the mesh data) and the level's model that stands for it (may be null).
struct tbBranchPartDesc {
    std::wstring name;
    platform::math::Vec3 offset;
    const tbTreeRecord* tree = nullptr;
    const tbProjectModel* model = nullptr;
};

// What "tbMeshDataBranch" is made from.
struct tbDescMeshDataBranch : tbDesc<tbDescMeshDataBranch> {
    using tbDesc::tbDesc;
    std::vector<tbBranchPartDesc> parts;
    // 1, 2 or 3.
    float lodLevel = 1.0f;
    // The camera distance from which this level is used.
    float lodDistance = 0.0f;
};

}  // namespace Tamber::ProceduralGardens
