/*
 * Flies a scene node by turning the controller's own forward and up and writing them to the node,
 * while the position is read back from the node and advanced. Update picks straight flight, which
 * leaves the input alone, or free flight. Free flight goes from stick to vectors, from vectors to
 * angles for levelling, and back to vectors. The bank into turns is added last, to copies, so it
 * shows on the node without steering the flight.
 */
#include "engine/input/ControllerGlider/ControllerGlider.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Helpers/MathHelpers.h"
#include "engine/core/Node/INode.h"
#include "engine/core/Node/RequireDesc.h"
#include "engine/core/Root/Tamber.h"
#include "engine/input/Controller/ControllerMath.h"
#include "engine/input/InputManager/InputManager.h"
#include "platform/math/Vector.h"

namespace Tamber::Input {
namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;
constexpr float kTurnSpeedCap = 70.0f;
// One mile per hour is 1.4666667 feet per second, spread over 30 frames: 60 gives 88 feet a
// second, about 2.93 a frame.
constexpr float kFeetPerFrameFromMph = 1.4666667f / 30.0f;
constexpr Vec3 kWorldUp{0.0f, 1.0f, 0.0f};

// A game controller's stick, steeper toward its ends: c(0) = 0, c(+-1) = +-1.
float StickCurve(float axis) {
    // An axis of 0.5 gives about 0.33. The axis must lie within -1 .. 1, since acos has no result
    // outside it.
    return (kHalfPi - std::acos(axis)) / kHalfPi;
}

// One self-levelling step of an angle toward 0.
float Level(float angle, float frameScale) {
    // A tenth of the way per frame, at most 0.1 radian: at frame scale 1, 0.5 goes to 0.45, but
    // 2.0 goes to 1.9.
    return angle + std::clamp(WrapOnceToPi(-angle) * 0.1f * frameScale, -0.1f, 0.1f);
}

}  // namespace

tbControllerGlider::tbControllerGlider(const tbIParameters* desc) : tbController(desc) {
    const auto& glider = RequireDesc<tbDescControllerGlider>(desc, L"Controller constructor error");
    m_FlyingNode = glider.flyingNode;
    if (m_FlyingNode != nullptr) {
        m_Position = m_FlyingNode->GetPosition();
        m_Forward = m_FlyingNode->GetDirection();
        m_Up = m_FlyingNode->GetUp();
        DeriveAngles();
    }
}

int tbControllerGlider::Update(std::uintptr_t) {
    if (!IsEnabled()) {
        return 1;
    }
    Fire(Events::kApplyQueuedAndUpdate);
    if (m_FlyingNode == nullptr) {
        return 1;
    }
    return m_StraightFlight != 0 ? FlyStraight() : Fly();
}

int tbControllerGlider::SetFlyingNode(tbINode* node) {
    m_FlyingNode = node;
    return 1;
}

int tbControllerGlider::SetStraightFlight(bool straight) {
    m_StraightFlight = straight ? 1 : 0;
    return 1;
}

float tbControllerGlider::Advance() const {
    return m_Speed * kFeetPerFrameFromMph * ::Tamber::Tamber::GetInstance()->GetFrameScale();
}

int tbControllerGlider::FlyStraight() {
    // Starting from the node's position keeps a move made to the node elsewhere; a turn made there
    // is overwritten by the controller's own vectors.
    m_Position = m_FlyingNode->GetPosition() + m_Forward * Advance();
    m_FlyingNode->SetPosition(m_Position);
    m_FlyingNode->SetDirection(m_Forward);
    m_FlyingNode->SetUp(m_Up);
    return 1;
}

int tbControllerGlider::Fly() {
    const float frameScale = ::Tamber::Tamber::GetInstance()->GetFrameScale();
    const tbInputState& state = InputState();
    const float stickX = state.Axes[0];
    const float stickY = state.Axes[1];
    const bool holdPitch = state.Buttons[3] != 0;

    const float cappedSpeed = std::min(m_Speed, kTurnSpeedCap);
    // A speed scale of 1 passes the capped speed whole, 0 passes half. At speed 100 and scale 1
    // the factor is 70, so a full stick yaws 0.01 * 0.2 * 70 = 0.14 radian a frame.
    const float turnFactor = (0.5f * m_SpeedScale + 0.5f) * cappedSpeed;

    float yaw = stickX * 0.01f * frameScale;
    float pitch = stickY * 0.01f * frameScale;
    if (tbInputManager::GetInstance()->IsJoystickPresent() == 1) {
        yaw = StickCurve(stickX) * 0.01f * frameScale;
        pitch = StickCurve(stickY) * 0.01f * frameScale;
    }
    // The triggers roll; the direction flips with the sign of the pitch input.
    const float rollStep = 0.001f * 0.01f * frameScale;
    float roll = 0.0f;
    if (state.RightTrigger != 0.0f && state.LeftTrigger == 0.0f) {
        roll = stickY > 0.0f ? rollStep * state.RightTrigger : -rollStep * state.RightTrigger;
    } else if (state.LeftTrigger != 0.0f && state.RightTrigger == 0.0f) {
        roll = stickY > 0.0f ? -rollStep * state.LeftTrigger : rollStep * state.LeftTrigger;
    }
    yaw *= 0.2f * turnFactor;
    pitch *= 0.2f * turnFactor;
    roll *= 0.2f * cappedSpeed;
    if (holdPitch) {
        pitch = 0.0f;
    }
    // Mostly pitching: no yaw.
    if (std::fabs(stickY) > 0.5f && std::fabs(stickX) < 0.3f) {
        yaw = 0.0f;
    }

    // Yaw turns both vectors about the world's up, and the right axis is taken after it, so that
    // pitch works on the new heading.
    NormalizeVector(m_Forward, RotateAbout(m_Forward, kWorldUp, yaw));
    NormalizeVector(m_Up, RotateAbout(m_Up, kWorldUp, yaw));
    Vec3 right;
    CrossProduct(right, m_Up, m_Forward);
    NormalizeVector(right, right);
    NormalizeVector(m_Forward, RotateAbout(m_Forward, right, pitch));
    NormalizeVector(m_Up, RotateAbout(m_Up, right, pitch));
    m_Up = RotateAbout(m_Up, m_Forward, roll);

    if (pitch != 0.0f && std::fabs(yaw) < 0.3f) {
        CrossProduct(right, m_Up, m_Forward);
        NormalizeVector(right, right);
        // The sideways nudge goes to the node itself; the advance below reads the node's position
        // again and so includes it.
        m_FlyingNode->SetPosition(m_FlyingNode->GetPosition() + right * pitch);
    }

    DeriveAngles();
    // Levelling needs the pitch stick at exactly 0 and the hold button up. Roll also waits for
    // both triggers to be released, so a held roll survives while pitch levels.
    if (stickY == 0.0f && !holdPitch) {
        if (state.RightTrigger == 0.0f && state.LeftTrigger == 0.0f) {
            m_Angles.z = Level(m_Angles.z, frameScale);
        }
        m_Angles.y = Level(m_Angles.y, frameScale);
    }
    AnglesToVectors(m_Angles, m_Forward, m_Up);

    m_Position = m_FlyingNode->GetPosition() + m_Forward * Advance();

    const float bankTarget = stickX * cappedSpeed;
    // A quarter of the gap closes per step, whatever the frame scale: full stick at speed 40 aims
    // for 40 and goes 0, 10, 17.5. A bank of 40 shows as 0.4 radian.
    m_Bank += (bankTarget - m_Bank) * 0.25f;
    Vec3 nodeForward = m_Forward;
    Vec3 nodeUp = m_Up;
    if (m_Bank != 0.0f) {
        Vec3 banked;
        VectorsToAngles(banked, nodeForward, nodeUp);
        banked.z += m_Bank * 0.01f;
        AnglesToVectors(banked, nodeForward, nodeUp);
    }
    m_FlyingNode->SetPosition(m_Position);
    m_FlyingNode->SetDirection(nodeForward);
    m_FlyingNode->SetUp(nodeUp);
    return 1;
}

}  // namespace Tamber::Input
