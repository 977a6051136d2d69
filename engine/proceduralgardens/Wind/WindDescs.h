#pragma once

#include <string>
#include <utility>

#include "engine/core/Parameters/IParameters.h"

namespace Tamber::ProceduralGardens {

class tbIWindVelocityDesc;
class tbIWindDirectionDesc;

// What "tbWindVelocityDesc" is made from: its name.
struct tbDescWindVelocityDesc : tbDesc<tbDescWindVelocityDesc> {
    using tbDesc::tbDesc;
};

// What "tbWindDirectionDesc" is made from: its name.
struct tbDescWindDirectionDesc : tbDesc<tbDescWindDirectionDesc> {
    using tbDesc::tbDesc;
};

// What "tbWind" is made from. The descriptions are not owned and must
// outlive the wind.
struct tbDescWind : tbDesc<tbDescWind> {
    using tbDesc::tbDesc;
    tbIWindVelocityDesc* velocity = nullptr;
    tbIWindDirectionDesc* direction = nullptr;
    int firstFlag = 0;
    int staggerVelocity = 0;
    int thirdFlag = 0;
    int instanceCount = 0;
};

}  // namespace Tamber::ProceduralGardens
