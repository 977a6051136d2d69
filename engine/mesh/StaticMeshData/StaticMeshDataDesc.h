#pragma once

#include <vector>

#include "engine/core/Parameters/IParameters.h"
#include "engine/mesh/Mesh/MeshDescs.h"

namespace Tamber {

struct tbProjectModel;

// Asks for a "tbStaticMeshData": its parts (held by value, so a deferred
// creation keeps them), the scene model (may be null; not owned) and the
// camera distance from which the level applies.
struct tbDescStaticMeshData : tbDesc<tbDescStaticMeshData> {
    tbDescStaticMeshData() = default;
    tbDescStaticMeshData(std::wstring name, std::vector<tbMeshPartDesc> parts, const tbProjectModel* model,
                         float lodDistance)
        : tbDesc(std::move(name)), parts(std::move(parts)), model(model), lodDistance(lodDistance) {}

    std::vector<tbMeshPartDesc> parts;
    const tbProjectModel* model = nullptr;
    float lodDistance = 0.0f;
};

}  // namespace Tamber
