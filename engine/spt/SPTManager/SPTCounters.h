#pragma once

#include <cstdint>

namespace Tamber::SPT {

// The spatial-partition counters, shared by the manager's statistics page and
// every tree; they grow (wrapping at 2^31) until the page is reset.
struct tbSPTCounters {
    std::int32_t treesCulled = 0;
    std::int32_t cellsCulled = 0;
    // Items of the unculled cells a render looked at.
    std::int32_t nodesCulled = 0;
    std::int32_t nodesRendered = 0;
    std::int32_t raysCollided = 0;
    std::int32_t rayBoxTests = 0;
    std::int32_t nodesCollided = 0;
};

// counter += amount, wrapping instead of overflowing: a long session counts
// past 2^31 node tests.
inline void Count(std::int32_t& counter, std::int32_t amount = 1) {
    counter =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(counter) + static_cast<std::uint32_t>(amount));
}

}  // namespace Tamber::SPT
