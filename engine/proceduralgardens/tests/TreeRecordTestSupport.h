#pragma once

#include <cstdint>
#include <memory>

#include "engine/proceduralgardens/TreeRecord/TreeRecord.h"

namespace Tamber::ProceduralGardens::Testing {

// A branch record that grows one straight member: `samples` rings of
// `sides` sides, one member per position.
inline std::unique_ptr<tbBranchRecord> MakeBranch(std::int32_t samples = 4, std::int32_t sides = 3) {
    auto record = std::make_unique<tbBranchRecord>();
    record->Samples = samples;
    record->Sides = sides;
    record->CountMin = 1;
    record->CountMax = 1;
    record->RadiusRatio = 0.05f;
    record->TexU1 = 1.0f;
    record->TexV1 = 1.0f;
    record->LengthFactorMin = 0.5f;
    record->LengthFactorMax = 0.5f;
    record->SpacingMin = 2.0f;
    record->SpacingMax = 2.0f;
    return record;
}

inline std::unique_ptr<tbLeafRecord> MakeLeaf() {
    auto leaf = std::make_unique<tbLeafRecord>();
    leaf->FirstMin = 1.0f;
    leaf->FirstMax = 1.0f;
    leaf->StepMin = 2.0f;
    leaf->StepMax = 2.0f;
    leaf->PerStepMin = 1;
    leaf->PerStepMax = 1;
    leaf->SizeMin = 1.0f;
    leaf->SizeMax = 1.0f;
    return leaf;
}

inline std::unique_ptr<tbTreeRecord> MakeTree(std::unique_ptr<tbBranchRecord> root) {
    auto tree = std::make_unique<tbTreeRecord>();
    tree->root = std::move(root);
    return tree;
}

// Three levels: a trunk with a child that has a leaf record and a next.
inline std::unique_ptr<tbTreeRecord> MakeThreeLevelTree() {
    auto root = MakeBranch();
    root->Length = 20.0f;
    root->child = MakeBranch();
    root->child->StartMin = 0.2f;
    root->child->StartMax = 0.4f;
    root->child->leaf = MakeLeaf();
    root->child->next = MakeBranch();
    root->child->child = MakeBranch();
    return MakeTree(std::move(root));
}

}  // namespace Tamber::ProceduralGardens::Testing
