#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Parameters/IParameters.h"
#include "platform/math/Types.h"

namespace Tamber {

// One key of a keyframe track.
struct tbAnimationKey {
    platform::math::Vec3 position;
    // Radians.
    platform::math::Vec3 yawPitchRoll;
    platform::math::Vec3 scale{1.0f, 1.0f, 1.0f};
    // Not used by the interpolation; 1.0 each when read from a key file.
    platform::math::Vec3 extra{1.0f, 1.0f, 1.0f};
};

// Asks for a "tbAnimation": the keys given, then those of the key file
// (none when the name is empty).
struct tbDescAnimation : tbDesc<tbDescAnimation> {
    tbDescAnimation() = default;
    tbDescAnimation(std::wstring name, std::wstring keyFileName, std::vector<tbAnimationKey> keys)
        : tbDesc(std::move(name)), keyFileName(std::move(keyFileName)), keys(std::move(keys)) {}

    std::wstring keyFileName;
    std::vector<tbAnimationKey> keys;
};

}  // namespace Tamber
