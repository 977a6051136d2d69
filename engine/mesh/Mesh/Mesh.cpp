/*
 * Answers a mesh's block query from its first group, testing the count first because GetMeshGroup
 * needs an index below it.
 */
#include "engine/mesh/Mesh/IMesh.h"

#include "engine/mesh/Mesh/IMeshData.h"
#include "engine/mesh/Mesh/IMeshGroup.h"

namespace Tamber {

const std::uint32_t* tbIMesh::GetModelBlock() const {
    if (GetMeshGroupCount() == 0) {
        return nullptr;
    }
    const tbIMeshData* data = GetMeshGroup(0)->GetMeshData();
    return data != nullptr ? data->GetModelBlock() : nullptr;
}

}  // namespace Tamber
