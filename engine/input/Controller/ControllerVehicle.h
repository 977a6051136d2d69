#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Root/PickTypes.h"
#include "engine/input/Controller/Controller.h"
#include "platform/math/Types.h"

namespace Tamber::Input {

// What the car and the hover tank share: they drive a physics body from
// input record 0, hold it on the ground with a probe straight down, smooth
// its frame toward the ground's, and put the active camera at its place.
// Without a body a step does nothing.
class tbControllerVehicle : public tbController {
public:
    // A null Desc, or one of another kind, is the fatal "Controller constructor error".
    explicit tbControllerVehicle(const tbIParameters* desc);

    // Subscribes Update to Events::kUpdate of `eventManager` and keeps
    // it as the attached event manager, which answers the ground picks.
    int RegisterEvents(tbIEventManager* eventManager) override;

    // The active camera takes the controller's position, forward and up.
    int FollowCamera();
    // The move direction: forward turned about up toward the left stick.
    int Steer();

    bool IsOnGround() const { return m_OnGround != 0; }
    float GetSteering() const { return m_Steering; }
    const platform::math::Vec3& GetMoveDirection() const { return m_MoveDirection; }
    const platform::math::Vec3& GetGroundNormal() const { return m_GroundNormal; }

protected:
    // Fires Events::kApplyQueuedAndUpdate on the controller's own events and reads the body's
    // position, forward and up; false (nothing more to do) while disabled or
    // without a body.
    bool BeginStep();
    // The left stick's magnitude less the 0.24 dead zone, whatever the device.
    float Throttle() const;
    // An axis less the dead zone with a game controller (as is without one),
    // negated when the axis is above 0.
    float SignedStickAmount(float axis) const;
    // Ground within 10 below the body holds it with a world contact.
    void ProbeGround();
    // A body sunk below 4 above the ground is put back there.
    void LiftOffGround();
    // The smoothed frame one step toward the ground's.
    void SmoothFrame();
    // Steering one step toward `target`, and the smoothed forward turned by it.
    void TurnSmoothedForward(float target);
    // The body turned to face `forward` with `up`, not spinning.
    void OrientBody(const platform::math::Vec3& forward, const platform::math::Vec3& up);
    // A drag against the body's horizontal velocity, growing with its square.
    void AddDrag();
    float GetFrameScale() const;

    platform::math::Vec3 m_MoveDirection;
    float m_Steering = 0.0f;
    platform::math::Vec3 m_GroundNormal{0.0f, 1.0f, 0.0f};
    std::uint8_t m_OrientationSeeded = 0;
    platform::math::Vec3 m_SmoothedForward{0.0f, 0.0f, 1.0f};
    platform::math::Vec3 m_SmoothedUp{0.0f, 1.0f, 0.0f};
    std::array<float, 6> m_SmoothingSpeeds{};
    std::uint8_t m_OnGround = 0;

private:
    // Where the segment from `start` to `end` meets the ground: the terrain's
    // answer, else a pick through the attached event manager; a hit 0 when
    // neither can answer. A probe off the terrain's edge finds no ground.
    tbPickResult AskGround(const platform::math::Vec3& start, const platform::math::Vec3& end) const;
};

}  // namespace Tamber::Input
