#pragma once

#include <string_view>

#include "engine/core/Entity/IEntity.h"
#include "platform/math/Types.h"

namespace Tamber {

// What the park scenery's operations share: the park's entities by kind and
// name, or null when the level has none of that name.
tbIEntity* FindParkStaticMesh(std::wstring_view name);
tbIEntity* FindParkBillboard(std::wstring_view name);
tbIEntity* FindGardenTree(std::wstring_view name);

// Logs once that the park lacks `name`, the entity the scenery looked for.
void WarnMissingScenery(std::wstring_view name);

// Hides (0) or shows (1) an instance now and after every reset.
void SetInstanceShown(tbInstance& instance, int shown);

}  // namespace Tamber
