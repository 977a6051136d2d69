#pragma once

#include <cstdint>

#include "engine/core/Statistics/IStatistics.h"

namespace Tamber {

// The process-wide counters of the two memory pools the root's page reports.
// Nothing in the engine keeps such pools, so they stay 0.
struct tbMemoryPoolCounters {
    std::int32_t allocated = 0;
    std::int32_t freed = 0;
    std::int32_t allocations = 0;
    std::int32_t frees = 0;
};
// Pool 0 or 1 (the pages call them 1 and 2).
tbMemoryPoolCounters& MemoryPool(int pool);

// The root's page: its heading and twelve lines of memory counters.
class tbTamberStatistics : public tbIStatistics {
public:
    int Reset() override { return 1; }
    int Print() override;
};

}  // namespace Tamber
