#pragma once

#include <cstdlib>

namespace wc_fuzz {

// Stops the run, so libFuzzer keeps the input, when a reader breaks a promise
// its header makes.
inline void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace wc_fuzz
