/*
 * Empties the menu argument record and builds two Desc kinds, whose names go down to tbDescBase
 * through the inherited constructor.
 */
#include "engine/core/Parameters/ProcessArguments.h"

#include <utility>

#include "engine/core/Parameters/CoreDescs.h"

namespace Tamber {

void tbProcessArguments::Clear() {
    numbers.clear();
    strings.clear();
    name.clear();
}

// Inside std::move, `arguments` is the by-value parameter, which hides the member, so the strings
// and numbers are moved.
tbDescGenericProcess::tbDescGenericProcess(std::wstring name, tbProcessArguments arguments)
    : tbDesc(std::move(name)), arguments(std::move(arguments)) {}

tbDescCollection::tbDescCollection(std::wstring name, const platform::math::Vec3& position,
                                   const platform::math::Vec3& scale,
                                   const platform::math::Vec3& yawPitchRoll)
    : tbDesc(std::move(name)), position(position), scale(scale), yawPitchRoll(yawPitchRoll) {}

}  // namespace Tamber
