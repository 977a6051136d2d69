/*
 * Turns a start's position and rotation into a frame, then carries preset nodes through it into
 * the world. Yaw and pitch go into the frame's matrix, while roll reaches a node only as an added
 * angle.
 */
#include "game/track/TrackPlacement/TrackFrame.h"

#include "game/track/TrackRecords/TrackRecords.h"
#include "platform/math/Math.h"

namespace Tamber {
namespace {

namespace pm = platform::math;

constexpr float kMirrorDrop = 110.0f;

}  // namespace

tbTrackFrame TrackFrameAt(const pm::Vec3& position, const pm::Vec3& rotation) {
    const pm::Matrix turn = pm::RotationYawPitchRoll(rotation.x, rotation.y, 0.0f);
    const pm::Vec3 forward = pm::TransformNormal({0.0f, 0.0f, 1.0f}, turn);
    const pm::Vec3 up = pm::TransformNormal({0.0f, 1.0f, 0.0f}, turn);
    tbTrackFrame frame{rotation, pm::Identity()};
    // A look-at matrix takes world to local, so its inverse takes local to world.
    pm::Inverse(pm::LookAtLH(position, position + forward, up), frame.toWorld);
    return frame;
}

tbPlacedTrackNode PlaceTrackNode(const tbTrackNode& node, int index, const tbTrackFrame* frame,
                                 bool mirrored) {
    tbPlacedTrackNode placed{node.position, node.rotation};
    // Mirroring comes before the frame is applied, so the flip and the drop follow the frame's own
    // axes, not the world's.
    if (mirrored) {
        placed.position.x = -placed.position.x;
        placed.position.y -= kMirrorDrop;
        if (index == 1) {
            placed.rotation.x = -placed.rotation.x;
            placed.rotation.z = -placed.rotation.z;
        }
    }
    if (frame != nullptr) {
        placed.position = pm::TransformCoord(placed.position, frame->toWorld);
        placed.rotation.x += frame->rotation.x;
        placed.rotation.y += frame->rotation.y;
        if (index == 0) {
            placed.rotation.z += frame->rotation.z;
        }
    }
    return placed;
}

}  // namespace Tamber
