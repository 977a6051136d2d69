#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Parameters/IParameters.h"
#include "engine/mesh/Mesh/MeshDescs.h"

namespace Tamber {

struct tbProjectModel;

// What the Descs of the part-based mesh data kinds (static, skinned) ask
// for: the parts (held by value, so a deferred creation keeps them), the
// scene model (may be null; not owned) and the camera distance from which
// the level applies.
struct tbDescPartMeshData : tbDescBase {
    tbDescPartMeshData() = default;
    tbDescPartMeshData(std::wstring name, std::vector<tbMeshPartDesc> parts, const tbProjectModel* model,
                       float lodDistance)
        : tbDescBase(std::move(name)), parts(std::move(parts)), model(model), lodDistance(lodDistance) {}

    std::vector<tbMeshPartDesc> parts;
    const tbProjectModel* model = nullptr;
    float lodDistance = 0.0f;
};

// Copies of the parts `parts` points to, in order; null entries are left out.
inline std::vector<tbMeshPartDesc> CopyPartDescs(const std::vector<const tbMeshPartDesc*>& parts) {
    std::vector<tbMeshPartDesc> copies;
    for (const tbMeshPartDesc* part : parts) {
        if (part != nullptr) {
            copies.push_back(*part);
        }
    }
    return copies;
}

}  // namespace Tamber
