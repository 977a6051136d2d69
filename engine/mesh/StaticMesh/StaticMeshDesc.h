/*
 * Carries a mesh name and its group descriptions to the static mesh constructor, which builds one
 * mesh group after another from the copied list.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Parameters/IParameters.h"
#include "engine/mesh/Mesh/MeshDescs.h"

namespace Tamber {

// Asks for a "tbStaticMesh": its groups, copied.
struct tbDescStaticMesh : tbDesc<tbDescStaticMesh> {
    tbDescStaticMesh() = default;
    tbDescStaticMesh(std::wstring name, std::vector<tbMeshGroupDesc> groups)
        : tbDesc(std::move(name)), groups(std::move(groups)) {}

    std::vector<tbMeshGroupDesc> groups;
};

}  // namespace Tamber
