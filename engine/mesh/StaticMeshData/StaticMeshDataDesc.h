#pragma once

#include "engine/mesh/MeshData/PartMeshDataDesc.h"

namespace Tamber {

// Asks for a "tbStaticMeshData" (see tbDescPartMeshData).
struct tbDescStaticMeshData : tbDesc<tbDescStaticMeshData, tbDescPartMeshData> {
    using tbDesc::tbDesc;
};

}  // namespace Tamber
