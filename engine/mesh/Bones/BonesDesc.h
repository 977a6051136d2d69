#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Parameters/IParameters.h"
#include "engine/mesh/Mesh/MeshDescs.h"

namespace Tamber {

// Asks for a "tbBones": its groups, copied.
struct tbDescBones : tbDesc<tbDescBones> {
    tbDescBones() = default;
    tbDescBones(std::wstring name, std::vector<tbMeshGroupDesc> groups)
        : tbDesc(std::move(name)), groups(std::move(groups)) {}

    std::vector<tbMeshGroupDesc> groups;
};

}  // namespace Tamber
