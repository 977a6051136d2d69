#include "game/core/FrameRate.h"

namespace Tamber {

int FramesPerSecondOf(float delta) {
    // Written so that a NaN delta fails the test too.
    if (!(delta > 0.0f)) {
        return 0;
    }
    const float rate = 1.0f / delta;
    if (!(rate < static_cast<float>(kMaxFramesPerSecond))) {
        return kMaxFramesPerSecond;
    }
    return static_cast<int>(rate);
}

}  // namespace Tamber
