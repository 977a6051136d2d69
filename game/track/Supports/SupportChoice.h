#pragma once

#include <memory>
#include <vector>

#include "game/track/Supports/SupportDescs.h"

namespace Tamber {

class tbSplineStep;

// The shape of the track at a support, in radians: a falling track has a
// positive pitch; turn is the heading change from a step a little behind,
// positive to the right.
struct tbSupportAttitude {
    // The up vector points above the horizon.
    bool upright = true;
    float pitch = 0.0f;
    float roll = 0.0f;
    float turn = 0.0f;
};

tbSupportAttitude SupportAttitudeOf(const tbSplineStep& current, const tbSplineStep& earlier);

// The support group for a track of `attitude` standing `heightAboveGround`
// feet over the ground: 0 and 1 low and high straight track, 2 and 3 banked
// or turning right and left, 5 steeply falling, 6 to 8 the same for track
// upside down. Group 4 is never chosen.
int SupportGroupFor(const tbSupportAttitude& attitude, float heightAboveGround);

// The type a support of `group` gets. Entering a group other than
// `groupIndex` stores it there and draws `groupMember` from the engine's
// random source; within one group the member stays, so consecutive supports
// are alike.
int ChooseSupportTypeOfGroup(const std::vector<std::unique_ptr<tbSupportGroup>>& groups, int group,
                             int& groupIndex, int& groupMember);

}  // namespace Tamber
