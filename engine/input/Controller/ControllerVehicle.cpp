/*
 * Supplies the steps from which a controller that drives a physics body builds its frame.
 * BeginStep comes first: it copies the body's pose into the controller and says whether there is a
 * body to drive, and the steps that push, move or turn the body use it without a null check.
 * ProbeGround and LiftOffGround look for the floor, SmoothFrame and TurnSmoothedForward ease a
 * forward and up pair toward it, and OrientBody can hand such a pair to the body. Steer and
 * Throttle turn the stick into a direction and an amount.
 */
#include "engine/input/Controller/ControllerVehicle.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/ICameraManager.h"
#include "engine/core/Helpers/MathHelpers.h"
#include "engine/core/Root/Tamber.h"
#include "engine/input/Controller/ControllerMath.h"
#include "engine/input/InputManager/InputManager.h"
#include "engine/physics/Physics/IPhysics.h"
#include "engine/terrain/interfaces/ITerrain.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"

namespace Tamber::Input {
namespace {

constexpr float kDeadZone = 0.24f;
constexpr float kProbeReach = 20.0f;
constexpr float kGroundReach = 10.0f;
constexpr float kContactSoftErp = 0.1f;
constexpr float kContactSoftCfm = 0.3f;
constexpr float kContactFriction = 0.3f;
constexpr float kRideHeight = 4.0f;
constexpr float kLiftPickReach = 10.0f;
constexpr float kSmoothingAcceleration = 0.00025f;
constexpr float kSmoothingMaximumRate = 0.005f;
constexpr float kDragFactor = -0.1f;
constexpr float kSteeringResponse = 0.2f;
constexpr float kSteeringTurn = 0.05f;

tbICamera* ActiveCamera() {
    return tbICameraManager::GetInstance()->GetActiveCamera();
}

// a x |a|: grows with the square, keeps the sign.
float SignedSquare(float value) {
    return value * std::fabs(value);
}

}  // namespace

tbControllerVehicle::tbControllerVehicle(const tbIParameters* desc) : tbController(desc) {}

int tbControllerVehicle::RegisterEvents(tbIEventManager* eventManager) {
    // AskGround picks through the attached manager, so it has to be the one that also delivers the
    // updates.
    SetAttachedEventManager(eventManager);
    return tbController::RegisterEvents(eventManager);
}

float tbControllerVehicle::GetFrameScale() const {
    return ::Tamber::Tamber::GetInstance()->GetFrameScale();
}

// Returns false when the controller is disabled or has no body; the caller must then skip the rest
// of the step.
bool tbControllerVehicle::BeginStep() {
    if (!IsEnabled()) {
        return false;
    }
    // Fired before the body check, so listeners get their tick even without a body.
    Fire(Events::kApplyQueuedAndUpdate);
    if (m_ControlledBody == nullptr) {
        return false;
    }
    m_Position = m_ControlledBody->GetPosition();
    const platform::math::Matrix rotation = m_ControlledBody->GetRotation();
    // The body's axes are its rotation applied to +z and +y. The fields are written directly, so
    // m_Angles is not derived again here.
    m_Forward = platform::math::TransformNormal({0.0f, 0.0f, 1.0f}, rotation);
    m_Up = platform::math::TransformNormal({0.0f, 1.0f, 0.0f}, rotation);
    return true;
}

int tbControllerVehicle::FollowCamera() {
    if (tbICamera* camera = ActiveCamera()) {
        camera->SetPosition(m_Position);
        camera->SetDirection(m_Forward);
        camera->SetUp(m_Up);
    }
    return 1;
}

int tbControllerVehicle::Steer() {
    const tbInputState& state = InputState();
    if (state.Axes[0] == 0.0f && state.Axes[1] == 0.0f) {
        m_MoveDirection = m_Forward;
    } else {
        // Axes (0, 1) give angle 0 and keep forward, (1, 0) a quarter turn about up and (0, -1) a
        // half turn.
        m_MoveDirection = RotateAbout(m_Forward, m_Up, std::atan2(state.Axes[0], state.Axes[1]));
    }
    return 1;
}

float tbControllerVehicle::Throttle() const {
    const tbInputState& state = InputState();
    const float magnitude = std::sqrt(state.Axes[0] * state.Axes[0] + state.Axes[1] * state.Axes[1]);
    // The dead zone is subtracted, not just tested, so the amount grows from 0 without a jump: 0.2
    // gives 0 and 1.0 gives 0.76. A full diagonal (1, 1) gives about 1.17, so the result can
    // exceed 1.
    return magnitude != 0.0f ? std::max(magnitude - kDeadZone, 0.0f) : 0.0f;
}

// The sign is reversed: 0.5 gives -0.26 with a joystick and -0.5 without, since the dead zone
// applies only when a joystick is present.
float tbControllerVehicle::SignedStickAmount(float axis) const {
    float amount = std::fabs(axis);
    if (tbInputManager::GetInstance()->IsJoystickPresent() == 1) {
        amount = std::max(amount - kDeadZone, 0.0f);
    }
    return axis > 0.0f ? -amount : amount;
}

tbPickResult tbControllerVehicle::AskGround(const platform::math::Vec3& start,
                                            const platform::math::Vec3& end) const {
    tbPickResult result;
    if (m_Terrain != nullptr) {
        m_Terrain->IntersectRay(result, {start, end});
        // Off the terrain's edge there is simply no ground to stand on.
        if (result.hit == 2) {
            result = {};
        }
        return result;
    }
    if (m_AttachedEventManager == nullptr) {
        return result;
    }
    ::Tamber::Tamber* root = ::Tamber::Tamber::GetInstance();
    // The result lives on the shared root, so an earlier hit must be cleared before the ray is
    // fired.
    root->SetPickResult({});
    root->SetPickFilter(0);
    root->SetPickRay(start, end);
    m_AttachedEventManager->Fire(Events::kPick);
    return root->GetPickResult();
}

void tbControllerVehicle::ProbeGround() {
    const tbPickResult ground =
        AskGround(m_Position, m_Position - platform::math::Vec3{0.0f, kProbeReach, 0.0f});
    if (ground.hit != 1) {
        return;
    }
    // The normal is taken from ground up to 20 below, while contact needs less than 10, so the
    // vehicle can already tilt toward a slope before it touches it.
    m_GroundNormal = ground.normal;
    const float distance = platform::math::Length(ground.point - m_Position);
    if (distance >= kGroundReach) {
        return;
    }
    // Set here and in LiftOffGround but cleared in neither, so it stays 1 until other code resets
    // it.
    m_OnGround = 1;
    const tbICamera* camera = ActiveCamera();
    const platform::math::Vec3 friction = camera != nullptr ? camera->GetDirection() : m_Forward;
    // The depth grows as the body sinks: at distance 7 it is 10 - 7 = 3. The contact point lies 10
    // along the normal from the ground point.
    m_ControlledBody->AddWorldContact(ground.point + ground.normal * kGroundReach, ground.normal,
                                      kGroundReach - distance, kContactSoftErp, kContactSoftCfm,
                                      kContactFriction, friction);
}

void tbControllerVehicle::LiftOffGround() {
    const platform::math::Vec3 position = m_ControlledBody->GetPosition();
    float height = 0.0f;
    bool found = false;
    if (m_Terrain != nullptr) {
        float slope = 0.0f;
        found = m_Terrain->GetHeight(height, slope, position.x, position.z) == 1;
    } else {
        const platform::math::Vec3 reach{0.0f, kLiftPickReach, 0.0f};
        // Starting 10 above the body lets the pick find ground the body has already sunk into.
        const tbPickResult ground = AskGround(position + reach, position - reach);
        found = ground.hit == 1;
        height = ground.point.y;
    }
    // Moves the body up, never down: over ground at 10, a body at 12 is set to 14 and one at 15 is
    // left alone. m_Position keeps its old value.
    if (found && height + kRideHeight > position.y) {
        m_ControlledBody->SetPosition({position.x, height + kRideHeight, position.z});
        m_OnGround = 1;
    }
}

void tbControllerVehicle::SmoothFrame() {
    // Seeds the pair once, so that the easing starts from a level frame.
    if (m_OrientationSeeded == 0) {
        m_SmoothedForward = {0.0f, 0.0f, 1.0f};
        m_SmoothedUp = {0.0f, 1.0f, 0.0f};
        m_OrientationSeeded = 1;
    }
    const platform::math::Vec3& normal = m_GroundNormal;
    // The double cross product removes the part of forward that points along the normal. With
    // normal (0, 1, 0), forward (0, 0.6, 0.8) becomes (0, 0, 0.8) and then (0, 0, 1).
    const platform::math::Vec3 forwardTarget = platform::math::Normalize(
        platform::math::Cross(normal, platform::math::Cross(m_SmoothedForward, normal)));
    const float frameScale = GetFrameScale();
    const float acceleration = kSmoothingAcceleration * frameScale;
    const float maximumRate = kSmoothingMaximumRate * frameScale;
    float* values[6] = {&m_SmoothedForward.x, &m_SmoothedForward.y, &m_SmoothedForward.z,
                        &m_SmoothedUp.x,      &m_SmoothedUp.y,      &m_SmoothedUp.z};
    const float targets[6] = {forwardTarget.x, forwardTarget.y, forwardTarget.z,
                              normal.x,        normal.y,        normal.z};
    for (int i = 0; i < 6; ++i) {
        // The six components are eased separately, each with its own stored speed, so the two
        // vectors need not stay at unit length or at right angles.
        ApproachValue(m_SmoothingSpeeds[i], *values[i], targets[i], acceleration, maximumRate);
    }
}

void tbControllerVehicle::TurnSmoothedForward(float target) {
    // Covers a fifth of the remaining gap per call: from 0 toward 1 it goes 0.2, 0.36, 0.488. At
    // 0.2 the turn is -0.01 radians.
    m_Steering += (target - m_Steering) * kSteeringResponse;
    m_SmoothedForward = RotateAbout(m_SmoothedForward, m_SmoothedUp, -m_Steering * kSteeringTurn);
}

void tbControllerVehicle::OrientBody(const platform::math::Vec3& forward, const platform::math::Vec3& up) {
    // A view matrix is the inverse of the viewer's own orientation, so inverting it gives the
    // body's rotation. The eye is at the origin, which leaves no translation.
    const platform::math::Matrix view = platform::math::LookAtLH({}, forward, up);
    platform::math::Matrix rotation;
    // If the matrix cannot be inverted, the body keeps its old rotation; its spin is stopped in
    // either case.
    if (platform::math::Inverse(view, rotation)) {
        m_ControlledBody->SetRotation(rotation);
    }
    m_ControlledBody->SetAngularVelocity({});
}

void tbControllerVehicle::AddDrag() {
    const platform::math::Vec3 velocity = m_ControlledBody->GetLinearVelocity();
    if (velocity.x != 0.0f || velocity.z != 0.0f) {
        // Drag grows with the square of the speed on each axis: 20 gives -4, 40 gives -16 and -20
        // gives +4. The y part is 0, so falling is not slowed.
        m_ControlledBody->AddForce(
            {SignedSquare(kDragFactor * velocity.x), 0.0f, SignedSquare(kDragFactor * velocity.z)});
    }
}

}  // namespace Tamber::Input
