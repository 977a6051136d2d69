/*
 * Looks an instance up by exact name from the front of the list, so the earliest of several with
 * the same name wins.
 */
#include "engine/mesh/MeshData/OwnedInstances.h"

#include "engine/core/Element/Instance.h"

namespace Tamber::Mesh {

tbInstance* FindInstanceNamed(const std::vector<std::unique_ptr<tbInstance>>& instances,
                              std::wstring_view name) {
    for (const auto& instance : instances) {
        if (instance->GetName() == name) {
            return instance.get();
        }
    }
    return nullptr;
}

}  // namespace Tamber::Mesh
