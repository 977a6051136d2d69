#pragma once

#include <cstdint>

namespace Tamber {

// A camera that turns with the mouse-look axes and moves with two controls
// while it is enabled (1 after construction).
class tbICameraFlyThrough {
public:
    virtual ~tbICameraFlyThrough() = default;
    virtual int SetEnabled(std::uint8_t enabled) = 0;
    virtual std::uint8_t IsEnabled() const = 0;
};

}  // namespace Tamber
