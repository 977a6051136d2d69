/*
 * Animates the rides by computing the pose of each moving part from the ride's placement and a few
 * running angles. Each Update does nothing while the main mesh is absent or disabled, and advances
 * its angles only while the ride's start flag is set. It then poses the parts even when nothing
 * advanced, so a stopped ride still stands correctly at its placement. Bodies are moved after the
 * instance they follow. Each Reset sets the angles to their rest values first, because ResetAtRest
 * poses the parts from them.
 */
#include <cmath>

#include "engine/core/Element/Instance.h"
#include "engine/core/Entity/IEntity.h"
#include "engine/core/Helpers/MathHelpers.h"
#include "game/core/GameGlobals.h"
#include "game/rides/RideKinds.h"
#include "game/rides/RidePose.h"
#include "platform/math/Vector.h"

namespace Tamber {

namespace pm = platform::math;

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kHalfPi = 1.5707964f;
// The condor's lift phase at rest: the cars at the bottom.
constexpr float kCondorLiftAtRest = 4.712389f;

float Advance(float angle, float step) {
    // The remainder wraps a step of any size, unlike WrapOnce, and keeps a non-negative sum within
    // 0 to 2 pi: 6.28 + 0.04 gives about 0.037.
    return std::fmod(angle + step, kTwoPi);
}

bool Shown(const tbGame::tbObjectiveInstance& ride) {
    // The main mesh alone decides for the whole ride; the enabled state of the other parts is not
    // looked at.
    return ride.mesh != nullptr && ride.mesh->GetEnabled() != 0;
}

// Every instance of part `e` of the ride.
template <typename Action>
void ForInstances(const tbGame::tbGenericArray& ride, std::size_t e, Action action) {
    // A ride built with fewer parts skips the absent ones instead of reading past the list.
    if (e >= ride.entities.size()) {
        return;
    }
    tbIEntity* entity = ride.entities[e];
    for (int i = 0; i < entity->GetInstanceCount(); ++i) {
        action(*entity->GetInstance(i));
    }
}

// Body `index` of the ride follows the first element of `instance`.
void Follow(const tbGame::tbGenericArray& ride, std::size_t index, const tbInstance& instance) {
    // `index` counts bodies, not parts, and each ride maps one to the other itself. If a part has
    // several instances, each call overwrites the last, so the body ends at the last instance.
    if (index < ride.bodies.size()) {
        BodyFollowsElement(ride.bodies[index], instance);
    }
}

pm::Vec3 DirectionOf(const pm::Vec3& yawPitchRoll) {
    pm::Vec3 direction;
    pm::Vec3 up;
    AnglesToVectors(yawPitchRoll, direction, up);
    return direction;
}

pm::Vec3 UpOf(const pm::Vec3& yawPitchRoll) {
    pm::Vec3 direction;
    pm::Vec3 up;
    AnglesToVectors(yawPitchRoll, direction, up);
    return up;
}

}  // namespace

int tbGame::tbDino::Update(std::uintptr_t /*argument*/) {
    if (!Shown(*this)) {
        return 1;
    }
    if (RideStarted(kRideStartDino)) {
        // At the starting rate of 0.01 and a frame scale of 1 the step is 0.04 radians, about 157
        // frames a turn. Both angles take the same step, so each dinosaur bobs once per turn.
        const float step = rate * 4.0f * FrameScale();
        turnAngle = Advance(turnAngle, step);
        bobPhase = Advance(bobPhase, step);
    }
    const pm::Vec3& p = placement.position;
    const pm::Vec3& r = placement.rotation;
    ForInstances(*this, 0, [&](tbInstance& base) {
        Pose(base, p, r);
        Follow(*this, 0, base);
    });
    constexpr int kPoles = 6;
    for (int e = 1; e <= 2 * kPoles; ++e) {
        // A pole and its dinosaur share k and so the same place on the circle: parts 3 and 9 both
        // give k = 3 and theta = 2 pi / 3.
        const int k = e <= kPoles ? e : e - kPoles;
        const float theta = static_cast<float>(k - 1) * (kPi / 3.0f);
        // Neighbouring poles bob in opposite phase. Parity can come from e because kPoles is even;
        // with an odd count a pole and its dinosaur would fall out of step.
        const float phi = e % 2 == 0 ? kPi : 0.0f;
        // Maps the sine from -1..1 to a tilt of 0 to pi / 4. At phase 0 both sin(0) and sin(pi)
        // give the middle, pi / 8, so all poles start at the same tilt.
        const float bob = (std::sin(phi + bobPhase) * 0.5f + 0.5f) * (kPi / 4.0f);
        const pm::Vec3 arm = TurnAboutY(theta + kHalfPi - turnAngle, {10.0f, 0.0f, 0.0f});
        const float yaw = r.x + theta - turnAngle;
        ForInstances(*this, static_cast<std::size_t>(e), [&](tbInstance& part) {
            if (e <= kPoles) {
                Pose(part, p + arm + pm::Vec3{0.0f, 19.0f, 0.0f}, {yaw, bob, r.z});
                return;
            }
            // The tilt about z comes first, while the 45-unit reach still lies along x, and the
            // turn to the pole's heading second. Swapped, the tilt axis would no longer stay
            // square to the pole.
            const pm::Vec3 reach = TurnAboutY(theta + kHalfPi - turnAngle,
                                              TurnAbout({0.0f, 0.0f, 1.0f}, bob, {45.0f, 0.0f, 0.0f}));
            // The dinosaur takes the placement's pitch instead of bob, so it rises and falls with
            // the pole's end without tilting.
            Pose(part, p + reach + arm + pm::Vec3{0.0f, 19.0f, 0.0f}, {yaw, r.y, r.z});
        });
    }
    return 1;
}

int tbGame::tbDino::Reset(tbIQuadTree* quadTree, const tbPlacement* given) {
    turnAngle = 0.0f;
    bobPhase = 0.0f;
    return ResetAtRest(turnAngle, rate, quadTree, given);
}

int tbGame::tbSeamonster::Update(std::uintptr_t /*argument*/) {
    if (!Shown(*this)) {
        return 1;
    }
    if (RideStarted(kRideStartSeamonster)) {
        const float s = FrameScale();
        turnAngle = Advance(turnAngle, 2.0f * rate * s);
        // The bob runs at twice the turning speed, so every arm goes up and down twice per turn.
        bobPhase = Advance(bobPhase, 4.0f * rate * s);
    }
    const pm::Vec3& p = placement.position;
    const pm::Vec3& r = placement.rotation;
    ForInstances(*this, 0, [&](tbInstance& head) {
        Pose(head, p, r);
        Follow(*this, 0, head);
    });
    for (std::size_t e = 1; e <= 2; ++e) {
        ForInstances(*this, e, [&](tbInstance& pupil) { Pose(pupil, p, r); });
    }
    constexpr std::size_t kFirstArm = 3;
    constexpr std::size_t kFirstHand = 11;
    constexpr std::size_t kParts = 35;
    for (std::size_t e = kFirstArm; e < kParts; ++e) {
        // Arms, hands, ships and sails come in runs of eight, so the remainder finds the arm a
        // part belongs to: parts 4, 12, 20 and 28 all give k = 1.
        const std::size_t k = (e - kFirstArm) % 8;
        const float theta = static_cast<float>(k) * (kPi / 4.0f);
        const float phi = k % 2 == 1 ? kPi : 0.0f;
        // The tilt runs from 0 to pi / 6, with odd and even arms in opposite phase.
        const float bob = (std::sin(phi + bobPhase) * 0.5f + 0.5f) * (kPi / 6.0f);
        const float heading = theta - turnAngle;
        ForInstances(*this, e, [&](tbInstance& part) {
            if (e < kFirstHand) {
                Pose(part, p + TurnAboutY(heading, {13.5f, 0.0f, 0.0f}),
                     {r.x + theta - kHalfPi - turnAngle, bob, r.z});
                return;
            }
            // Hand, ship and sail of one arm get the same position and angles, which keeps them
            // together. As with the dinosaurs, the lift is applied before the turn to the arm's
            // heading; pi / 16 is added to the arm's own tilt.
            const pm::Vec3 lifted =
                TurnAboutY(heading, TurnAbout({-1.0f, 0.0f, 0.0f}, bob + kPi / 16.0f, {0.0f, 0.0f, 61.0f}));
            const pm::Vec3 shoulder = TurnAboutY(heading, {0.0f, 0.0f, 14.3f});
            Pose(part, p + lifted + shoulder + pm::Vec3{0.0f, 0.5f, 0.0f},
                 {r.x + theta - kPi - turnAngle, r.y, r.z});
        });
    }
    return 1;
}

int tbGame::tbSeamonster::Reset(tbIQuadTree* quadTree, const tbPlacement* given) {
    turnAngle = 0.0f;
    bobPhase = 0.0f;
    return ResetAtRest(turnAngle, rate, quadTree, given);
}

int tbGame::tbFerrisWheel::Update(std::uintptr_t /*argument*/) {
    if (!Shown(*this)) {
        return 1;
    }
    if (RideStarted(kRideStartFerrisWheelRide)) {
        angle = Advance(angle, 2.0f * rate * FrameScale());
    }
    const pm::Vec3& p = placement.position;
    const pm::Vec3& r = placement.rotation;
    // The hub height and the spoke length below both scale with the placement's y scale, so the
    // balloons stay centred on the star: at scale 2 the hub is 50.698 up.
    const pm::Vec3 hub{0.0f, 25.349f * placement.scale.y, 0.0f};
    ForInstances(*this, 1, [&](tbInstance& star) { Pose(star, p + hub, {r.x, r.y, r.z - angle}); });
    const pm::Vec3 f = DirectionOf(r);
    const pm::Vec3 u = UpOf(r);
    constexpr std::size_t kFirstBalloon = 2;
    constexpr std::size_t kParts = 10;
    for (std::size_t e = kFirstBalloon; e < kParts; ++e) {
        const float k = static_cast<float>(e - kFirstBalloon);
        // Balloons sit 45 degrees apart. At angle 0 and with the placement unturned, part 2 is
        // straight above the hub, and part 4 is a quarter turn behind it.
        const pm::Vec3 spoke =
            TurnAbout(f, angle - k * (kPi / 4.0f), {0.0f, 16.325998f * placement.scale.y, 0.0f});
        ForInstances(*this, e, [&](tbInstance& balloon) {
            // The balloon keeps the placement's own rotation, so it travels round the wheel
            // without turning over.
            Pose(balloon, p + spoke - 8.0f * u - 15.0f * f + hub, r);
            Follow(*this, e, balloon);
        });
    }
    return 1;
}

int tbGame::tbFerrisWheel::Reset(tbIQuadTree* quadTree, const tbPlacement* given) {
    angle = 0.0f;
    return ResetAtRest(angle, rate, quadTree, given);
}

int tbGame::tbWindmill::Update(std::uintptr_t /*argument*/) {
    if (!Shown(*this)) {
        return 1;
    }
    if (RideStarted(kRideStartWindmill)) {
        angle = Advance(angle, rate * 4.0f * FrameScale());
    }
    const pm::Vec3& p = placement.position;
    const pm::Vec3& r = placement.rotation;
    // Shown has already ruled out a null mesh here.
    Pose(*mesh, p, r);
    if (fan != nullptr) {
        const float sy = placement.scale.y;
        // The fan sits behind the tower's facing direction and above its foot, and the 0.6 offset
        // circles with the fan's angle. All three lengths scale with the y scale.
        const pm::Vec3 position = p + DirectionOf(r) * (-5.0f * sy) + pm::Vec3{0.0f, 22.656f * sy, 0.0f} +
                                  UpOf({0.0f, 0.0f, angle}) * (0.6f * sy);
        Pose(*fan, position, {r.x, r.y, r.z + angle});
    }
    return 1;
}

int tbGame::tbWindmill::Reset(tbIQuadTree* quadTree, const tbPlacement* given) {
    angle = 0.0f;
    return ResetAtRest(angle, rate, quadTree, given);
}

int tbGame::tbCarousel::Update(std::uintptr_t /*argument*/) {
    if (!Shown(*this)) {
        return 1;
    }
    if (RideStarted(kRideStartCarousel)) {
        angle = Advance(angle, 2.0f * rate * FrameScale());
    }
    const pm::Vec3& p = placement.position;
    const pm::Vec3& r = placement.rotation;
    constexpr std::size_t kSecondCentre = 5;
    for (std::size_t e = 2; e <= 7; ++e) {
        ForInstances(*this, e, [&](tbInstance& part) {
            Pose(part, p, {r.x - angle, r.y, r.z});
            // Parts 2 to 7 turn as one about the placement, but only the second turn centre
            // carries a body, number 1.
            if (e == kSecondCentre) {
                Follow(*this, 1, part);
            }
        });
    }
    return 1;
}

int tbGame::tbCarousel::Reset(tbIQuadTree* quadTree, const tbPlacement* given) {
    angle = 0.0f;
    return ResetAtRest(angle, rate, quadTree, given);
}

int tbGame::tbCondor::Update(std::uintptr_t /*argument*/) {
    if (!Shown(*this)) {
        return 1;
    }
    if (RideStarted(kRideStartCondor)) {
        const float s = FrameScale();
        // Car spin, arm turn and lift run at 4 : 2 : 1. At the starting rate and a frame scale of
        // 1, one lift cycle takes about 628 frames.
        carSpin = Advance(carSpin, 4.0f * rate * s);
        armTurn = Advance(armTurn, 2.0f * rate * s);
        liftPhase = Advance(liftPhase, rate * s);
    }
    // Ranges from 0 to 140: the rest phase has a sine of -1 and gives 0, while a phase of 0 would
    // give 70, halfway up.
    const float height = (std::sin(liftPhase) * 0.5f + 0.5f) * 140.0f;
    const pm::Vec3& p = placement.position;
    const pm::Vec3& r = placement.rotation;
    ForInstances(*this, 0, [&](tbInstance& condor) { Pose(condor, p - pm::Vec3{0.0f, 35.0f, 0.0f}, r); });
    ForInstances(*this, 1, [&](tbInstance& pipes) { Pose(pipes, p + pm::Vec3{-7.5f, 25.0f, 7.5f}, r); });
    ForInstances(*this, 2, [&](tbInstance& top) {
        Pose(top, p + pm::Vec3{0.0f, 85.0f, 0.0f}, r);
        Follow(*this, 19, top);
    });
    const pm::Vec3 f = DirectionOf(r);
    constexpr std::size_t kFirstCar = 5;
    for (std::size_t e = 3; e <= 8; ++e) {
        pm::Vec3 position = p;
        float yaw = r.x;
        // Part 3 only rises, part 4 also turns with the arms, and the cars circle 38 units out at
        // quarter-turn spacing with their own spin added to the arm turn.
        if (e == 4) {
            yaw = r.x + armTurn;
        } else if (e >= kFirstCar) {
            const float phi = static_cast<float>(e - kFirstCar) * kHalfPi;
            position = position + TurnAboutY(armTurn + phi, {38.0f, 0.0f, 0.0f});
            yaw = r.x + armTurn + carSpin;
        }
        position = position + f * 0.474f;
        // (f.z, -f.x) is square to the facing direction on the ground plane, so this sideways
        // shift turns with the placement: facing +z, it moves the part 2.107 along +x.
        position.x += 2.107f * f.z;
        position.z -= 2.107f * f.x;
        position.y += height;
        ForInstances(*this, e, [&](tbInstance& part) {
            Pose(part, position, {yaw, r.y, r.z});
            if (e >= kFirstCar) {
                // Cars 5 to 8 own bodies 20 to 23, straight after the top's body 19.
                Follow(*this, e + 15, part);
            }
        });
    }
    return 1;
}

int tbGame::tbCondor::Reset(tbIQuadTree* quadTree, const tbPlacement* given) {
    carSpin = 0.0f;
    armTurn = 0.0f;
    liftPhase = kCondorLiftAtRest;
    return ResetAtRest(carSpin, rate, quadTree, given);
}

}  // namespace Tamber
