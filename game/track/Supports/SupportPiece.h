#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Element/Instance.h"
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

    // The four markers in the followers' order.
    std::array<tbInstance*, 4> Markers() const {
        return {markerNormal, markerSelected, markerLocked, markerArrow};
    }
    // Makes one follower a marker and returns them in order, as the follow
    // spline takes them.
    std::vector<tbFollowSplineInstance*> MakeMarkerFollowers() {
        std::vector<tbFollowSplineInstance*> made;
        const std::array<tbInstance*, 4> markers = Markers();
        for (std::size_t k = 0; k < markers.size(); ++k) {
            followers[k] = std::make_unique<tbFollowSplineInstance>();
            followers[k]->node = markers[k];
            made.push_back(followers[k].get());
        }
        return made;
    }
    std::unique_ptr<tbSupportPrimitiveDesc> fitted;
    // The root's time in seconds at placement; -1 for a support that stood
    // from the start (placed along a given spline list).
    float placementTime = -1.0f;
};

}  // namespace Tamber
