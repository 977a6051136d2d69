#pragma once

#include <array>
#include <cstdint>

#include "engine/input/Controller/ControllerVehicle.h"

namespace Tamber::Input {

// "tbControllerHoverTank": drives its body like a hover tank. The left stick
// pushes it toward where the stick points (relative to its facing), the
// right stick turns it; E jumps from the ground, Q spends the boost reserve;
// at rest on the ground it bobs. It leans with the sticks and with the
// aiming cursor, whose ray reports what it points at in input record 0.
class tbControllerHoverTank : public tbControllerVehicle {
public:
    // The leans, in radians: forward, aim, side, turn.
    enum tbLean { kForwardLean, kAimLean, kSideLean, kTurnLean, kLeanCount };

    // A null Desc, or one of another kind, is the fatal "Controller constructor error".
    explicit tbControllerHoverTank(const tbIParameters* desc);

    // Nothing while disabled or without a body; else 0x100002 on its own
    // event manager, FollowCamera, Steer, Hover, then Aim.
    int Update(std::uintptr_t argument) override;

    // One step: throttle, the ground, jump, boost, bobbing, steering, leans
    // and the body's turn.
    int Hover();
    // With a cursor element: the aiming cursor follows the input cursor's
    // height in the middle of the screen, and with an aim cursor element and
    // aiming on, the aiming ray runs.
    int Aim();

    float GetLean(tbLean lean) const { return m_Tilts[lean]; }
    // How far the aiming cursor sits in the screen's upper (-1 .. 0) or
    // lower (0 .. 1) border band.
    float GetCursorBandY() const { return m_CursorBands.y; }

private:
    // A pick from the camera through the aiming cursor, 1000 ahead; the
    // answer goes into input record 0 and the aim cursor's colour.
    void CastAimRay();
    void Jump();
    void Boost();
    // Whether the bobbing's push was the whole step.
    bool Bob();
    // The leaning forward and up, stepped toward the sticks and the cursor.
    void Lean(platform::math::Vec3& forward, platform::math::Vec3& up);

    std::array<float, kLeanCount> m_Tilts{};
    std::array<float, kLeanCount> m_TiltSpeeds{};
    platform::math::Vec2 m_CursorBands;
    std::uint8_t m_JumpHeld = 0;
    float m_JumpTime = 0.0f;
    std::uint8_t m_Landed = 0;
    float m_LandingTime = 0.0f;
};

}  // namespace Tamber::Input
