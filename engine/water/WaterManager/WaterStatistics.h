#pragma once

#include "engine/core/Statistics/IStatistics.h"

namespace Tamber::Water {

// The water's page of the debug overlay: a heading and no counters.
class tbWaterStatistics : public tbIStatistics {
public:
    int Reset() override { return 1; }
    int Print() override;
};

}  // namespace Tamber::Water
