#pragma once

#include <string>
#include <utility>

#include "engine/core/Parameters/IParameters.h"
#include "platform/math/Types.h"

namespace Tamber {

// Asks for a "tbWorld": the name only.
struct tbDescWorld : tbDesc<tbDescWorld> {
    using tbDesc::tbDesc;
};

// Asks for a "tbProcessEventManager": the name only.
struct tbDescProcessEventManager : tbDesc<tbDescProcessEventManager> {
    using tbDesc::tbDesc;
};

// Asks for a "tbNode": the name only.
struct tbDescNode : tbDesc<tbDescNode> {
    using tbDesc::tbDesc;
};

// Asks for a "tbCollection": position, scale and yaw/pitch/roll in radians.
struct tbDescCollection : tbDesc<tbDescCollection> {
    tbDescCollection() = default;
    tbDescCollection(std::wstring name, const platform::math::Vec3& position,
                     const platform::math::Vec3& scale, const platform::math::Vec3& yawPitchRoll);

    platform::math::Vec3 position;
    platform::math::Vec3 scale;
    platform::math::Vec3 yawPitchRoll;
};

// Asks for a "tbCollectionArray": the same three triples as a collection.
struct tbDescCollectionArray : tbDesc<tbDescCollectionArray, tbDescCollection> {
    using tbDesc::tbDesc;
};

// Asks for a "tbStopWatch". When `output` is not null the new stopwatch stores
// there the address of its last elapsed time (seconds), so its creator can
// read the watch's clock without a call; that address is valid while the
// stopwatch lives.
struct tbDescStopWatch : tbDesc<tbDescStopWatch> {
    tbDescStopWatch() = default;
    tbDescStopWatch(std::wstring name, const float** output) : tbDesc(std::move(name)), output(output) {}

    const float** output = nullptr;
};

}  // namespace Tamber
