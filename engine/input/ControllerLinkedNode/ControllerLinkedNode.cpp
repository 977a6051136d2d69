/*
 * Ties the controller's place and view to another node and hands the result to the active camera.
 * Mode 0 rides at an offset on the node, mode 1 circles a point on it at a distance, and other
 * modes copy the node's pose. The sticks either turn the view directly or, while orbiting without
 * stick control, the orbit eases toward a view set relative to the node. The orbit angles last
 * from step to step, so easing and clamping start from where the previous step ended.
 */
#include "engine/input/ControllerLinkedNode/ControllerLinkedNode.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/ICameraManager.h"
#include "engine/core/Helpers/MathHelpers.h"
#include "engine/core/Node/INode.h"
#include "engine/core/Node/RequireDesc.h"
#include "engine/core/Root/Tamber.h"
#include "engine/input/Controller/ControllerMath.h"
#include "engine/input/InputManager/InputState.h"
#include "platform/math/Vector.h"

namespace Tamber::Input {
namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;
constexpr float kStickTurn = 0.1f;
constexpr float kRideMaxPitch = 0.3926991f;
// A tenth of a radian short of straight up or down, where the view direction would run along the
// up axis and leave yaw undefined.
constexpr float kOrbitMaxPitch = 1.4707963f;
constexpr float kOrbitMinHeight = 35.0f;

bool AnyZero(const Vec3& v) {
    return v.x == 0.0f || v.y == 0.0f || v.z == 0.0f;
}

}  // namespace

// Both angle sets start equal: the orbit angles are the current view, the look angles the goal
// that easing works from.
tbControllerLinkedNode::tbControllerLinkedNode(const tbIParameters* desc) : tbController(desc) {
    const auto& linked = RequireDesc<tbDescControllerLinkedNode>(desc, L"Controller constructor error");
    m_Mode = linked.mode;
    m_LinkedNode = linked.linkedNode;
    m_Offset = linked.offset;
    m_OrbitAngles = linked.angles;
    m_LookAngles = linked.angles;
}

int tbControllerLinkedNode::Update(std::uintptr_t) {
    if (!IsEnabled()) {
        return 1;
    }
    Fire(Events::kApplyQueuedAndUpdate);
    return m_LinkedNode != nullptr ? Follow() : 1;
}

int tbControllerLinkedNode::SetLinkFactor(float distance) {
    m_Distance = distance;
    return 1;
}

int tbControllerLinkedNode::SetLinkedNode(tbINode* node) {
    m_LinkedNode = node;
    return 1;
}

// The vector is copied out, so the pointer must not be null but need not outlive the call. The
// other vector setters work the same way.
int tbControllerLinkedNode::SetLinkVector1(const Vec3* angles) {
    m_OrbitAngles = *angles;
    return 1;
}

int tbControllerLinkedNode::SetLinkMode(std::uint8_t stickControl) {
    m_StickControl = stickControl;
    return 1;
}

int tbControllerLinkedNode::SetLinkVector2(const Vec3* angles) {
    m_LookAngles = *angles;
    return 1;
}

int tbControllerLinkedNode::SetLinkVector3(const Vec3* weights) {
    m_FollowWeights = *weights;
    return 1;
}

int tbControllerLinkedNode::SetLinkVector4(const Vec3* follow) {
    m_AxisFollow = *follow;
    return 1;
}

// The offset is measured along the node's own direction and up, so the point swings with the node
// as it turns.
Vec3 tbControllerLinkedNode::TargetPoint() const {
    return m_LinkedNode->GetPosition() + m_LinkedNode->GetDirection() * m_Offset.z +
           m_LinkedNode->GetUp() * m_Offset.y;
}

int tbControllerLinkedNode::Follow() {
    const float frameScale = ::Tamber::Tamber::GetInstance()->GetFrameScale();
    switch (m_Mode) {
        case 0:
            RideAlong(frameScale);
            break;
        case 1:
            Orbit(frameScale);
            break;
        default:
            m_Position = TargetPoint();
            m_Forward = m_LinkedNode->GetDirection();
            m_Up = m_LinkedNode->GetUp();
            StayAboveGround();
            break;
    }
    // Without an active camera the controller's own pose is still up to date; it just goes
    // nowhere.
    if (tbICamera* camera = tbICameraManager::GetInstance()->GetActiveCamera()) {
        camera->SetPosition(m_Position);
        camera->SetRotation(m_OrbitAngles);
        camera->SetDirection(m_Forward);
        camera->SetUp(m_Up);
    }
    return 1;
}

void tbControllerLinkedNode::RideAlong(float frameScale) {
    const tbInputState& state = InputState();
    if (m_StickControl != 0) {
        // A full stick turns 0.1 radian a frame, so from the middle it takes 16 frames to reach
        // the side limit.
        m_OrbitAngles.x =
            std::clamp(m_OrbitAngles.x + state.Axes[0] * kStickTurn * frameScale, -kHalfPi, kHalfPi);
        m_OrbitAngles.y =
            std::clamp(m_OrbitAngles.y + state.Axes[1] * kStickTurn * frameScale, -kHalfPi, kRideMaxPitch);
    }
    m_Position = TargetPoint();
    m_Forward = m_LinkedNode->GetDirection();
    m_Up = m_LinkedNode->GetUp();
    if (m_StickControl != 0) {
        // Yaw comes first and the right axis is built from the turned forward. Pitching forward
        // and up about that same axis keeps them at right angles.
        m_Forward = RotateAbout(m_Forward, m_Up, m_OrbitAngles.x);
        Vec3 right;
        CrossProduct(right, m_Up, m_Forward);
        NormalizeVector(right, right);
        m_Forward = RotateAbout(m_Forward, right, m_OrbitAngles.y);
        m_Up = RotateAbout(m_Up, right, m_OrbitAngles.y);
    }
    StayAboveGround();
}

void tbControllerLinkedNode::StayAboveGround() {
    // Raises a position that is below the ground and leaves a higher one alone.
    m_Position.y = std::max(m_Position.y, GroundHeight(m_Position.x, m_Position.y, m_Position.z));
}

void tbControllerLinkedNode::Orbit(float frameScale) {
    const tbInputState& state = InputState();
    if (m_StickControl != 0) {
        // Yaw may go round without end and is wrapped; pitch is clamped, so the orbit cannot pass
        // over the top.
        m_OrbitAngles.x = WrapOnceToTwoPi(m_OrbitAngles.x + state.Axes[0] * kStickTurn * frameScale);
        m_OrbitAngles.y = std::clamp(m_OrbitAngles.y + state.Axes[1] * kStickTurn * frameScale,
                                     -kOrbitMaxPitch, kOrbitMaxPitch);
    } else {
        EaseOrbit(frameScale);
    }
    AnglesToVectors(m_OrbitAngles, m_Forward, m_Up);

    const Vec3 target = TargetPoint();
    // The old position is kept because an axis with a follow value of 0 stays where it was: (1, 0,
    // 1) follows sideways but holds its height.
    const Vec3 previous = m_Position;
    m_Position = target - m_Forward * m_Distance;
    if (m_AxisFollow.x == 0.0f) {
        m_Position.x = previous.x;
    }
    if (m_AxisFollow.y == 0.0f) {
        m_Position.y = previous.y;
    }
    if (m_AxisFollow.z == 0.0f) {
        m_Position.z = previous.z;
    }

    // The floor is the higher of the two: ground at 20 still gives 35, ground at 50 gives 50.
    const float ground = std::max(GroundHeight(m_Position.x, m_Position.y, m_Position.z), kOrbitMinHeight);
    if (m_Position.y < ground) {
        // Lifted: look straight at the target, level sideways.
        m_Position.y = ground;
        NormalizeVector(m_Forward, target - m_Position);
        Vec3 side{m_Forward.x, 0.0f, m_Forward.z};
        NormalizeVector(side, side);
        side = RotateAbout(side, {0.0f, 1.0f, 0.0f}, kHalfPi);
        CrossProduct(m_Up, m_Forward, side);
        // The lift changed the view, so the angles are taken from it again. Otherwise the camera's
        // rotation would disagree with its direction, and the next step would start from the old
        // view.
        VectorsToAngles(m_OrbitAngles, m_Forward, m_Up);
    }
}

void tbControllerLinkedNode::EaseOrbit(float frameScale) {
    const tbInputState& state = InputState();
    // One weight of 0 is enough to let the sticks look around and to weigh the node's angles
    // below.
    const bool lookAround = AnyZero(m_FollowWeights);
    if (lookAround) {
        m_LookAngles.y =
            std::clamp(m_LookAngles.y + state.Axes[3] * kStickTurn * frameScale, 0.0f, kOrbitMaxPitch);
        const float yawGoal = state.Axes[2] * kHalfPi;
        // The yaw goal follows the stick's position, up to a quarter turn, at no more than 0.1
        // radian a step. With both axes let go the yaw drops to 0 at once, while the pitch stays.
        m_LookAngles.x += std::clamp(yawGoal - m_LookAngles.x, -kStickTurn, kStickTurn);
        if (std::fabs(state.Axes[2]) < 0.001f && std::fabs(state.Axes[3]) < 0.001f) {
            m_LookAngles.x = 0.0f;
        }
    }
    Vec3 forward;
    Vec3 up;
    AnglesToVectors(m_LookAngles, forward, up);

    Vec3 referenceDirection = m_LinkedNode->GetDirection();
    Vec3 referenceUp = m_LinkedNode->GetUp();
    if (lookAround) {
        Vec3 nodeAngles;
        VectorsToAngles(nodeAngles, referenceDirection, referenceUp);
        // A weight of 0 takes that angle of the node out of the frame, so the view does not turn
        // with it.
        nodeAngles = {nodeAngles.x * m_FollowWeights.x, nodeAngles.y * m_FollowWeights.y,
                      nodeAngles.z * m_FollowWeights.z};
        AnglesToVectors(nodeAngles, referenceDirection, referenceUp);
    }
    Matrix frame;
    MatrixLookAt(frame, {0.0f, 0.0f, 0.0f}, referenceDirection, referenceUp);
    // A look-at matrix leads from the world into the node's frame; its inverse carries the look
    // vectors from that frame out into the world.
    MatrixInverse(frame, frame);
    const float nodeRise = m_LinkedNode->GetDirection().y;
    // Within about 8 degrees of straight up or down the node's frame is not used, and the look
    // angles count as world angles.
    if (nodeRise > -0.99f && nodeRise < 0.99f) {
        TransformNormal(forward, frame);
        TransformNormal(up, frame);
    }

    Vec3 goal;
    VectorsToAngles(goal, forward, up);
    goal.x = WrapOnceToTwoPi(goal.x);
    goal.y = WrapOnceToTwoPi(goal.y);
    // Wrapping the difference takes the short way round: from 6.2 to a goal of 0.1 the gap is
    // about +0.18, not -6.1, and a tenth of it is covered per frame.
    m_OrbitAngles.x += WrapOnceToPi(goal.x - m_OrbitAngles.x) * kStickTurn * frameScale;
    m_OrbitAngles.x = WrapOnceToTwoPi(m_OrbitAngles.x);
    m_OrbitAngles.y += WrapOnceToPi(goal.y - m_OrbitAngles.y) * kStickTurn * frameScale;
}

}  // namespace Tamber::Input
