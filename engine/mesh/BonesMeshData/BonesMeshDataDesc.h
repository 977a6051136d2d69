#pragma once

#include "engine/mesh/MeshData/PartMeshDataDesc.h"

namespace Tamber {

// Asks for a "tbBonesMeshData" (see tbDescPartMeshData).
struct tbDescBonesMeshData : tbDesc<tbDescBonesMeshData, tbDescPartMeshData> {
    using tbDesc::tbDesc;
};

}  // namespace Tamber
