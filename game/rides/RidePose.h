#pragma once

#include <cstddef>

#include "game/objectives/BodyCollection.h"
#include "platform/math/Types.h"

namespace Tamber {

class tbIEntity;
class tbInstance;
class tbINode;
namespace Physics {
class tbIPhysics;
}

// The shared steps of the rides' and set pieces' frames.

inline constexpr float kTwoPi = 6.2831855f;

// `point` turned by `angle` about the vertical axis (0, 1, 0).
platform::math::Vec3 TurnAboutY(float angle, const platform::math::Vec3& point);
// `point` turned by `angle` about `axis`.
platform::math::Vec3 TurnAbout(const platform::math::Vec3& axis, float angle,
                               const platform::math::Vec3& point);
// The node at `position` facing the direction and up of `yawPitchRoll`.
void Pose(tbINode& node, const platform::math::Vec3& position, const platform::math::Vec3& yawPitchRoll);
// The body at the pose of the instance's first element, at rest.
void BodyFollowsElement(Physics::tbIPhysics* body, const tbInstance& instance);
// Zero velocities and force.
void StopBody(Physics::tbIPhysics& body);
// The angle when it reaches or passes 2 pi, less 2 pi once.
float WrapOnce(float angle);
// Whether start flag `flag` of g_RideStarted is set.
bool RideStarted(std::size_t flag);
// The root's frame scale (1 per frame at 30 frames per second).
float FrameScale();
// Requests the level's hit explosion sound (entry 3 of g_LevelSounds).
void PlayHitSound();

}  // namespace Tamber
