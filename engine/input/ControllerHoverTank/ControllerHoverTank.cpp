/*
 * Moves a physics body like a hovering tank and aims a cursor from it. Steer must run before
 * Hover, because the throttle and the boost push along the move direction it sets. Hover applies
 * the forces first and then the pose, which is the smoothed frame plus four leans. Aim runs last:
 * it moves the cursor, notes how deep it sits in a border band for the next step's lean, and may
 * cast a ray whose answer goes into the input record. Jumping and bobbing are timed with the
 * root's clock, while the boost reserve counts steps.
 */
#include "engine/input/ControllerHoverTank/ControllerHoverTank.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/ICameraManager.h"
#include "engine/core/Helpers/MathHelpers.h"
#include "engine/core/Node/RequireDesc.h"
#include "engine/core/Root/Tamber.h"
#include "engine/input/Controller/ControllerMath.h"
#include "engine/input/InputManager/InputState.h"
#include "engine/physics/Physics/IPhysics.h"
#include "platform/input/KeyState.h"
#include "platform/math/Vector.h"

namespace Tamber::Input {
namespace {

using platform::math::Vec3;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHoverForce = 100.0f;
constexpr Vec3 kJumpForce{0.0f, 20.0f, 0.0f};
constexpr float kJumpSeconds = 1.0f;
constexpr float kBoostRefill = 0.0033333334f;
// Twice the refill: a full reserve lasts about 150 steps and takes about 300 to come back,
// whatever the frame rate.
constexpr float kBoostSpend = 0.006666667f;
constexpr float kBoostForce = 40.0f;
// What float sums of the steps leave over: not worth a step of its own.
constexpr float kBoostResidue = 1e-5f;
constexpr Vec3 kBobForce{0.0f, 1.0f, 0.0f};
constexpr float kBobSeconds = 0.5f;
constexpr float kLeanAcceleration = 0.00025f;
constexpr float kSideLeanAcceleration = 0.0005f;
constexpr float kLeanMaximumRate = 0.01f;
// The lean limits; the forward and aim leans share the first.
constexpr float kPitchLimit = kPi / 16.0f;
constexpr float kSideLimit = kPi / 32.0f;
constexpr float kTurnLimit = kPi / 64.0f;
// The aiming cursor's border bands: the top and bottom 0.3 of the screen's height.
constexpr float kBandTop = 0.3f;
constexpr float kBandBottom = 0.7f;
constexpr float kBandHeight = 0.3f;
constexpr float kCursorFollow = 0.75f;
constexpr float kAimReach = 1000.0f;
constexpr float kHalfFieldOfView = 0.5235988f;

constexpr int kPickKindTarget = 1;
constexpr int kPickKindScenery = 0;

struct Colour {
    float red, green, blue, alpha;
};
constexpr Colour kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Colour kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Colour kBlue{0.0f, 0.0f, 1.0f, 1.0f};

float RootTime() {
    return ::Tamber::Tamber::GetInstance()->GetTime();
}

bool Held(int virtualKey) {
    return platform::input::Keys().ReadKey(virtualKey).held;
}

}  // namespace

// Both timers start at the current root time, so the root must exist first and the bobbing's first
// wait counts from construction.
tbControllerHoverTank::tbControllerHoverTank(const tbIParameters* desc)
    : tbControllerVehicle(desc), m_JumpTime(RootTime()), m_LandingTime(RootTime()) {
    RequireDesc<tbDescControllerHoverTank>(desc, L"Controller constructor error");
}

int tbControllerHoverTank::Update(std::uintptr_t) {
    if (!BeginStep()) {
        return 1;
    }
    FollowCamera();
    Steer();
    Hover();
    return Aim();
}

int tbControllerHoverTank::Hover() {
    m_OnGround = 0;
    // The throttle carries no sign here; the direction of the push comes from m_MoveDirection, so
    // pulling the stick back still gives a positive speed.
    m_Speed = kHoverForce * Throttle();
    ProbeGround();
    LiftOffGround();
    if (m_Speed != 0.0f) {
        m_ControlledBody->AddForce(m_MoveDirection * m_Speed);
    }
    AddDrag();
    Jump();
    Boost();
    // A bobbing push ends the step here: the forces above have been applied, but the frame, the
    // leans and the body's facing wait for a later step.
    if (Bob()) {
        return 1;
    }
    SmoothFrame();
    TurnSmoothedForward(2.0f * SignedStickAmount(InputState().Axes[2]));
    // The leans go onto copies. Written into the smoothed frame, they would add up from step to
    // step.
    Vec3 forward = m_SmoothedForward;
    Vec3 up = m_SmoothedUp;
    Lean(forward, up);
    OrientBody(forward, up);
    return 1;
}

// The press on the ground just starts the clock; the push comes in the following steps, for up to
// a second while the key stays down. Releasing it ends the jump, and a new press in the air does
// nothing until the ground is found again. A key still held after the second starts another jump
// on the ground.
void tbControllerHoverTank::Jump() {
    if (!Held('E')) {
        m_JumpHeld = 0;
        return;
    }
    if (m_JumpHeld != 0 && RootTime() - m_JumpTime < kJumpSeconds) {
        m_ControlledBody->AddForce(kJumpForce);
    } else if (m_OnGround != 0) {
        m_JumpTime = RootTime();
        m_JumpHeld = 1;
    }
}

void tbControllerHoverTank::Boost() {
    if (!Held('Q')) {
        m_Boost += kBoostRefill;
        // Snapping to the ends keeps the reserve within 0 .. 1 and stops a rounding remainder from
        // paying for one more push.
        if (m_Boost > 1.0f - kBoostResidue) {
            m_Boost = 1.0f;
        }
        return;
    }
    if (m_Boost > 0.0f) {
        m_Boost -= kBoostSpend;
        if (m_Boost < kBoostResidue) {
            m_Boost = 0.0f;
        }
        m_ControlledBody->AddForce(m_MoveDirection * kBoostForce);
    }
}

// On the ground this alternates: half a second of waiting, then half a second of pushing, with
// m_Landed marking the pushing half. Leaving the ground restarts the wait, so a landing is not
// followed at once by a push.
bool tbControllerHoverTank::Bob() {
    const float now = RootTime();
    if (m_OnGround == 0) {
        m_Landed = 0;
        m_LandingTime = now;
        return false;
    }
    const float sinceLanding = now - m_LandingTime;
    if (m_Landed != 0 && sinceLanding < kBobSeconds) {
        m_ControlledBody->AddForce(kBobForce);
        return true;
    }
    if (m_Landed != 0) {
        m_Landed = 0;
        m_LandingTime = now;
    } else if (sinceLanding > kBobSeconds) {
        m_Landed = 1;
        m_LandingTime = now;
    }
    return false;
}

void tbControllerHoverTank::Lean(Vec3& forward, Vec3& up) {
    const tbInputState& state = InputState();
    const float frameScale = GetFrameScale();
    const float maximumRate = kLeanMaximumRate * frameScale;
    // Each lean keeps its own speed in m_TiltSpeeds, so it gathers pace toward its target rather
    // than jumping there. The target is clamped first, since a stick amount times the limit need
    // not stay inside it.
    auto lean = [&](tbLean which, float target, float limit, float acceleration) {
        ApproachValue(m_TiltSpeeds[which], m_Tilts[which], std::clamp(target, -limit, limit),
                      acceleration * frameScale, maximumRate);
        return m_Tilts[which];
    };
    const Vec3 right = platform::math::Normalize(platform::math::Cross(m_SmoothedUp, m_SmoothedForward));

    const float forwardLean =
        lean(kForwardLean, SignedStickAmount(state.Axes[1]) * kPitchLimit, kPitchLimit, kLeanAcceleration);
    forward = RotateAbout(m_SmoothedForward, right, -forwardLean);
    const float screenHeight = static_cast<float>(::Tamber::Tamber::GetInstance()->GetScreenHeight());
    // The forward lean carries the cursor with it: at half the limit on a screen 1000 high it
    // shifts by 250. Aim then pulls it back toward the input cursor.
    m_Cursor.y += screenHeight * 0.5f * (forwardLean / kPitchLimit);

    // Hover runs before Aim, so this band value is the one left by the previous step.
    const float aimLean = lean(kAimLean, -m_CursorBands.y * kPitchLimit, kPitchLimit, kLeanAcceleration);
    forward = RotateAbout(forward, right, -aimLean);

    const float sideLean =
        lean(kSideLean, SignedStickAmount(state.Axes[0]) * kSideLimit, kSideLimit, kSideLeanAcceleration);
    up = RotateAbout(m_SmoothedUp, m_SmoothedForward, sideLean);
    const float turnLean =
        lean(kTurnLean, SignedStickAmount(state.Axes[2]) * kTurnLimit, kTurnLimit, kLeanAcceleration);
    up = RotateAbout(up, m_SmoothedForward, -turnLean);
}

int tbControllerHoverTank::Aim() {
    if (m_CursorElement == nullptr) {
        return 1;
    }
    ::Tamber::Tamber* root = ::Tamber::Tamber::GetInstance();
    const auto width = static_cast<float>(root->GetScreenWidth());
    const auto height = static_cast<float>(root->GetScreenHeight());
    float x = width * 0.5f;
    // Three quarters of the gap closes per step: from 600 toward an input cursor at 0.2 of a
    // height of 1000, it goes to 300.
    float y = m_Cursor.y + (height * InputState().Cursor[1] - m_Cursor.y) * kCursorFollow;
    x = std::clamp(x, 0.0f, width);
    y = std::clamp(y, 0.0f, height);

    const float top = kBandTop * height;
    const float bottom = kBandBottom * height;
    const float band = kBandHeight * height;
    m_CursorBands.x = 0.0f;
    if (y < top) {
        // With a height of 1000, y = 150 gives -0.5 and y = 850 gives 0.5. The clamp above keeps
        // the result within -1 .. 1.
        m_CursorBands.y = (y - top) / band;
    } else if (y > bottom) {
        m_CursorBands.y = (y - bottom) / band;
    } else {
        m_CursorBands.y = 0.0f;
    }
    SetCursor(x, y);
    if (m_AimCursorElement != nullptr && m_AimEnabled != 0) {
        CastAimRay();
    }
    return 1;
}

void tbControllerHoverTank::CastAimRay() {
    const tbICamera* camera = tbICameraManager::GetInstance()->GetActiveCamera();
    if (camera == nullptr) {
        return;
    }
    ::Tamber::Tamber* root = ::Tamber::Tamber::GetInstance();
    // Pixels become -1 .. 1 across the screen. The vertical one is flipped, because pixel rows
    // count downward while the camera's up points upward.
    const float screenX = 2.0f * m_Cursor.x / static_cast<float>(root->GetScreenWidth()) - 1.0f;
    const float screenY = 1.0f - 2.0f * m_Cursor.y / static_cast<float>(root->GetScreenHeight());
    const Vec3 eye = camera->GetPosition();
    const Vec3& direction = camera->GetDirection();
    const Vec3& up = camera->GetUp();
    const Vec3 right = platform::math::Normalize(platform::math::Cross(up, direction));
    // The half angle is 30 degrees, so the view is about 577 high from its middle at a distance of
    // 1000; an aspect ratio of 1.5 makes it about 866 wide.
    const float halfHeight = std::tan(kHalfFieldOfView) * kAimReach;
    const float halfWidth = halfHeight * camera->GetAspectRatio();
    const Vec3 farPoint =
        eye + direction * kAimReach + right * (halfWidth * screenX) + up * (halfHeight * screenY);

    // Clearing the last answer first means that a pick nobody answers reads as a miss, not as the
    // previous hit.
    root->SetPickResult({});
    root->SetPickFilter(1);
    root->SetPickRay(eye, farPoint);
    if (m_AttachedEventManager != nullptr) {
        m_AttachedEventManager->Fire(Events::kPick);
    }
    const tbPickResult& hit = root->GetPickResult();

    tbInputState& state = InputState();
    state.AimActive = 1;
    state.AimOnTarget = 0;
    state.AimObject = 0;
    Colour colour = kWhite;
    if (hit.hit != 1) {
        state.AimPoint = farPoint;
        state.AimUp = up;
    } else if (hit.kind == kPickKindTarget) {
        colour = kRed;
        // Even on a target the aim point stays at the far end of the ray; the place that was hit
        // is reported separately.
        state.AimPoint = farPoint;
        state.AimUp = up;
        state.AimOnTarget = 1;
        state.AimHitPoint = hit.point;
        state.AimObject = reinterpret_cast<std::intptr_t>(hit.element);
    } else if (hit.kind == kPickKindScenery) {
        colour = kBlue;
    }
    m_AimCursorElement->SetColor(colour.red, colour.green, colour.blue, colour.alpha);
}

}  // namespace Tamber::Input
