#pragma once

#include <string>

#include "platform/math/Types.h"

namespace Tamber::Audio {

// The samples of one wave file, shared by every sound that plays it. Main
// thread only.
class tbISoundData {
public:
    virtual ~tbISoundData() = default;
    virtual const std::wstring& GetName() const = 0;
    // (-1, -1, -1) to (1, 1, 1).
    virtual const platform::math::Box& GetBoundingBox() const = 0;
    // Reads the wave file; a file that cannot be played is fatal. Returns 1.
    virtual int Load() = 0;
    // The flag of the description.
    virtual int GetFlag() const = 0;
};

}  // namespace Tamber::Audio
