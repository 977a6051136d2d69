#pragma once

#include "platform/math/Types.h"

namespace Tamber {

struct tbTrackNode;

// The frame a piece is laid in: the place it starts (a placement, or the end
// of the track it continues) turned by that place's yaw and pitch. Its roll
// is kept apart: only the first node of a piece takes it.
struct tbTrackFrame {
    platform::math::Vec3 rotation;
    // From the frame (x right, y up, z forward, origin at the start) to the world.
    platform::math::Matrix toWorld;
};

tbTrackFrame TrackFrameAt(const platform::math::Vec3& position, const platform::math::Vec3& rotation);

// Where a preset's node stands in the world.
struct tbPlacedTrackNode {
    platform::math::Vec3 position;
    platform::math::Vec3 rotation;
};

// Node `index` of a preset laid in `frame` (none: the world's own frame).
// `mirrored` lays the shape mirrored across its start's forward line and
// 110 feet lower, the middle node (index 1) turning the other way; the roll
// of the frame goes to the preset's first node (index 0) alone.
tbPlacedTrackNode PlaceTrackNode(const tbTrackNode& node, int index, const tbTrackFrame* frame,
                                 bool mirrored);

}  // namespace Tamber
