/*
 * Grows a tree record into branch mesh data through the manager, so that a test gives only a name,
 * a record and a level.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/proceduralgardens/MeshDataBranch/MeshDataBranch.h"
#include "engine/proceduralgardens/MeshDataBranch/MeshDataBranchDescs.h"
#include "engine/proceduralgardens/ProceduralGardensManager/ProceduralGardensManager.h"
#include "engine/proceduralgardens/TreeRecord/TreeRecord.h"

namespace Tamber::ProceduralGardens::Testing {

// Grows `tree` into a branch mesh data of one part at `level`.
inline tbMeshDataBranch* Grow(const std::wstring& name, const tbTreeRecord& tree, float level = 1.0f) {
    tbBranchPartDesc part;
    part.name = name + L" part";
    part.tree = &tree;
    // The distance follows from the level: 0 for level 1, 400 for level 2, 800 for level 3.
    return dynamic_cast<tbMeshDataBranch*>(tbProceduralGardensManager::GetInstance()->CreateMeshDataBranch(
        name, {part}, level, 400.0f * (level - 1.0f), 0, nullptr));
}

}  // namespace Tamber::ProceduralGardens::Testing
