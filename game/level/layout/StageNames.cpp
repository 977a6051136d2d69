#include "game/level/layout/StageNames.h"

#include <algorithm>

#include "game/level/layout/BlockPhysicsTable.h"
#include "game/level/layout/BlockShapeTable.h"
#include "game/level/layout/ObjectiveTypeTable.h"
#include "game/level/layout/PresetNameTable.h"
#include "game/level/layout/RailStyleTable.h"

namespace Tamber::Layout {

namespace {

constexpr int kTrackRow = 0;
constexpr int kArrowRow = 6;
constexpr int kOtherObjective = 2;
constexpr int kNoStunt = 7;
constexpr int kPlainBlock = 7;

// The entry of `table` named `name`, or null.
template <class Table>
const typename Table::value_type* Find(const Table& table, std::string_view name) {
    const auto found =
        std::find_if(table.begin(), table.end(), [&](const auto& row) { return row.name == name; });
    return found == table.end() ? nullptr : &*found;
}

}  // namespace

tbTrackRowPreset LookUpPresetName(std::string_view name) {
    if (name == "Arrow") {
        return {kArrowRow, 0, 0};
    }
    const tbPresetName* entry = Find(kPresetNames, name);
    return entry == nullptr ? tbTrackRowPreset{kTrackRow, 0, 0}
                            : tbTrackRowPreset{kTrackRow, entry->preset, entry->supportConfig};
}

int LookUpRailStyle(std::string_view name) {
    const tbRailStyleName* entry = Find(kRailStyleNames, name);
    return entry == nullptr ? 0 : entry->style;
}

tbObjectiveRowType LookUpObjectiveType(std::string_view name) {
    const tbObjectiveType* entry = Find(kObjectiveTypes, name);
    return entry == nullptr ? tbObjectiveRowType{kOtherObjective, kNoStunt}
                            : tbObjectiveRowType{entry->kind, entry->detail};
}

int LookUpBlockShape(std::string_view name) {
    const tbBlockShapeName* entry = Find(kBlockShapeNames, name);
    return entry == nullptr ? kPlainBlock : entry->shape;
}

int LookUpBlockPhysics(std::string_view name) {
    const tbBlockPhysicsName* entry = Find(kBlockPhysicsNames, name);
    return entry == nullptr ? 0 : entry->physics;
}

}  // namespace Tamber::Layout
