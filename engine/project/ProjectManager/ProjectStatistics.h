#pragma once

#include "engine/core/Statistics/IStatistics.h"

namespace Tamber::Project {

// The project manager's page of the debug overlay: its heading only.
class tbProjectStatistics : public tbIStatistics {
public:
    int Reset() override { return 1; }
    int Print() override;
};

}  // namespace Tamber::Project
