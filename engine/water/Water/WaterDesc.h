#pragma once

#include "engine/core/Parameters/IParameters.h"

namespace Tamber::Water {

struct tbWaterRecord;

// What "tbWater" is made from: its name and the scene's water record, which
// the water keeps (not owned).
struct tbDescWater : tbDesc<tbDescWater> {
    tbWaterRecord* record = nullptr;
};

}  // namespace Tamber::Water
