#pragma once

#include <array>
#include <memory>

#include "engine/spline/FollowSpline/FollowSpline.h"
#include "game/track/Supports/SupportDescs.h"

namespace Tamber {

class tbIFollowSpline;
class tbIPrimitive;
class tbInstance;

// One placed support. The primitive, its instance, the markers and the
// follow spline belong to their managers; the record owns the followers and
// its fitted description, whose cylinders the primitive builds from.
struct tbSupportPiece {
    virtual ~tbSupportPiece() = default;

    tbIPrimitive* primitive = nullptr;
    tbInstance* instance = nullptr;
    tbInstance* markerNormal = nullptr;
    tbInstance* markerSelected = nullptr;
    tbInstance* markerLocked = nullptr;
    tbInstance* markerArrow = nullptr;
    // 0 unselected, 1 selected, 2 locked.
    int selectionState = 0;
    int type = 0;
    // Carries the four markers along the track.
    tbIFollowSpline* followSpline = nullptr;
    // Normal, selected, locked, arrow.
    std::array<std::unique_ptr<tbFollowSplineInstance>, 4> followers;
    std::unique_ptr<tbSupportPrimitiveDesc> fitted;
    // The root's time in seconds at placement; -1 for a support that stood
    // from the start (placed along a given spline list).
    float placementTime = -1.0f;
};

}  // namespace Tamber
