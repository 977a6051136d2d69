#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Process/IProcess.h"

namespace Tamber::Mesh {

// Deletes the groups of a mesh and the mesh data they brought: for each group
// whose first level belongs to `context`, every level `manager` still holds
// (another owner may have deleted it first) goes through `erase`, not
// deferred. Without a mesh manager only the groups go. `Manager` is the mesh
// manager or its interface, for callers outside the mesh module.
// `Group::GetLevels()` lists a group's mesh data, nearest first.
template <class Manager, class Group, class Data>
void ReleaseGroups(std::vector<std::unique_ptr<Group>>& groups, const std::wstring& context, Manager* manager,
                   int (Manager::*erase)(Data*, int)) {
    if (manager != nullptr) {
        for (const auto& group : groups) {
            const auto& levels = group->GetLevels();
            const auto* first = levels.empty() ? nullptr : dynamic_cast<const tbIProcess*>(levels.front());
            if (first == nullptr || first->GetContext() != context) {
                continue;
            }
            for (Data* level : levels) {
                if (manager->HoldsMeshData(dynamic_cast<const tbIProcess*>(level))) {
                    (manager->*erase)(level, 0);
                }
            }
        }
    }
    groups.clear();
}

}  // namespace Tamber::Mesh
