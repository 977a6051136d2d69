#pragma once

#include <string_view>

#include "platform/math/Types.h"

namespace Tamber {

// The stunt a gold gem starts, by its row's whole name; 10 for any name the
// table does not know.
int StuntOfGoldGem(std::wstring_view rowName);

// The stunt goal a collected token starts for the generator's draw `draw`:
// bronze 0 to 3, silver 4 to 8, gold by its row name; -1 for the kinds that
// only score.
int StuntGoalOfToken(int tokenKind, std::wstring_view rowName, int draw);

// One token's frame: collected below `range` of the car (unmoved); drawn a
// frame step towards the car up to three ranges; beyond, drifting home and
// snapping onto it once closer than the step.
struct tbTokenStep {
    bool collected = false;
    bool moved = false;
    platform::math::Vec3 position;
};
tbTokenStep StepToken(const platform::math::Vec3& car, const platform::math::Vec3& token,
                      const platform::math::Vec3& home, float range, float frameScale);

}  // namespace Tamber
