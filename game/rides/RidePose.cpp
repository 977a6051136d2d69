/*
 * Places nodes and physics bodies for the ride animations and reads the shared start flags and
 * frame scale. Pose turns yaw, pitch and roll into direction and up vectors for a node, and
 * BodyFollowsElement copies an element's finished pose onto a body, so callers pose the instance
 * before its body follows.
 */
#include "game/rides/RidePose.h"

#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/Helpers/MathHelpers.h"
#include "engine/core/Root/Tamber.h"
#include "engine/physics/Physics/IPhysics.h"
#include "game/core/GameGlobals.h"
#include "game/level/LevelSounds.h"

namespace Tamber {

namespace pm = platform::math;

pm::Vec3 TurnAboutY(float angle, const pm::Vec3& point) {
    return TurnAbout({0.0f, 1.0f, 0.0f}, angle, point);
}

pm::Vec3 TurnAbout(const pm::Vec3& axis, float angle, const pm::Vec3& point) {
    pm::Matrix rotation;
    MatrixRotationAxis(rotation, axis, angle);
    pm::Vec3 out;
    TransformNormal(out, point, rotation);
    return out;
}

void Pose(tbINode& node, const pm::Vec3& position, const pm::Vec3& yawPitchRoll) {
    pm::Vec3 direction;
    pm::Vec3 up;
    AnglesToVectors(yawPitchRoll, direction, up);
    node.SetPosition(position);
    node.SetDirection(direction);
    node.SetUp(up);
}

void StopBody(Physics::tbIPhysics& body) {
    body.SetLinearVelocity({});
    body.SetForce({});
    body.SetAngularVelocity({});
}

void BodyFollowsElement(Physics::tbIPhysics* body, const tbInstance& instance) {
    // A null body, or an instance without a group or a first element, leaves everything as it was.
    if (body == nullptr || instance.GetGroupCount() == 0 || instance.GetGroup(0)->GetElementCount() == 0) {
        return;
    }
    const tbElement* element = instance.GetGroup(0)->GetElement(0);
    body->SetPosition(element->GetPosition());
    body->SetDirection(element->GetDirection());
    body->SetUp(element->GetUp());
    // Motion left over from the simulation would carry the body away from the pose just set.
    StopBody(*body);
}

float WrapOnce(float angle) {
    // Subtracts once only: 7.0 becomes about 0.717, but 13.0 becomes about 6.717, still above 2
    // pi. Negative angles pass unchanged.
    return angle >= kTwoPi ? angle - kTwoPi : angle;
}

bool RideStarted(std::size_t flag) {
    return g_RideStarted[flag] != 0;
}

float FrameScale() {
    return Tamber::GetInstance()->GetFrameScale();
}

void PlayHitSound() {
    PlayLevelSound(kHitExplosionSound);
}

}  // namespace Tamber
