#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/core/Game.h"
#include "game/objectives/ObjectiveModel.h"
#include "game/track/TrackRecords/TrackRecords.h"
#include "platform/math/Types.h"

namespace Tamber {

class tbElement;
class tbIEntity;
namespace Physics {
class tbIPhysicsBox;
}

// The "FerrisWheel" set piece: the wheel turns about the world's z axis 68.126
// above its base and carries its cabin boxes round. Its main mesh is the
// wheel, its bodies the cabin boxes (element j of the wheel has box j - 1).
class tbGame::tbFerris : public tbGame::tbObjectiveInstance {
public:
    tbFerris(tbInstance* wheel, std::vector<Physics::tbIPhysics*> cabins, tbInstance* wheelLights,
             tbInstance* baseLights);

    // The base hit; a new one adds the objective's points to the popup value
    // and speeds the wheel up to 0.05. Returns 1.
    int Hit(Physics::tbIPhysics* body) override;
    // The wheel back at angle 0; with a placement (its yaw taken as pi/2) the
    // base there and the wheel 68.126 above it. Returns 1.
    int Reset(tbIQuadTree* quadTree, const tbPlacement* placement) override;
    int SetHidden(bool hidden) override;
    // Turns the wheel and its cabins; advances while start flag 4 is set.
    // Returns 1.
    int Update(std::uintptr_t argument);

    float angle = 0.0f;
    float rate = 0.01f;
    tbInstance* wheelLights;
    tbInstance* baseLights;
};

// The biplane circuit: six planes round a tower, 104.274 out and 36.2805
// up; the ride train knocks each off by passing within 15 of it, and the
// sixth completes the objective. Planes 0, 2, 4 are elements 1, 2, 3 of the
// main mesh, planes 1, 3, 5 elements 0, 1, 2 of "BiplaneE".
class tbGame::tbBiplane : public tbGame::tbObjectiveInstance {
public:
    tbBiplane(tbInstance* planes, tbInstance* otherPlanes, tbInstance* tower2, tbInstance* ground,
              tbInstance* tower);

    // Every plane back on the circuit at angle 0; with a placement (its yaw
    // taken as pi/2) the towers and ground there too. Returns 1.
    int Reset(tbIQuadTree* quadTree, const tbPlacement* placement) override;
    int SetHidden(bool hidden) override;
    // The knock-off test against the first car of `argument` (a tbTrain*, or
    // 0), the knocked-off planes' flight and the circuit. Returns 1.
    int Update(std::uintptr_t argument);
    // Plane i's element, or null when the meshes have too few.
    tbElement* Plane(int i) const;

    static constexpr int kPlanes = 6;
    tbInstance* otherPlanes;
    tbInstance* tower2;
    tbInstance* ground;
    tbInstance* tower;
    float angle = 0.0f;
    float rate = 0.01f;
    std::array<std::uint8_t, kPlanes> knockedOff{};
    std::array<platform::math::Vec3, kPlanes> positions{};
    std::array<platform::math::Vec3, kPlanes> directions{};
    std::array<platform::math::Vec3, kPlanes> ups{};
};

// The space shuttle on its turning arm 98.981 up: the glider coming within
// 50 of it launches it, which completes the objective, and it flies off.
// The shuttle is element 0 of the main mesh ("SRShuttle").
class tbGame::tbSpaceShuttle : public tbGame::tbObjectiveInstance {
public:
    tbSpaceShuttle(tbInstance* shuttle, tbInstance* arm, tbInstance* ground, tbInstance* support);

    // The arm at angle 0 and the shuttle back on it; with a placement (its
    // yaw taken as pi/2) the ground and support there, arm and shuttle 98.981
    // above. Returns 1.
    int Reset(tbIQuadTree* quadTree, const tbPlacement* placement) override;
    int SetHidden(bool hidden) override;
    // The launch test against `argument` (the glider's tbINode*, or 0), the
    // flight and the arm. Returns 1.
    int Update(std::uintptr_t argument);

    tbInstance* arm;
    tbInstance* ground;
    tbInstance* support;
    float angle = 0.0f;
    float rate = 0.01f;
    std::uint8_t launched = 0;
    platform::math::Vec3 position;
    platform::math::Vec3 direction{0.0f, 0.0f, 1.0f};
    platform::math::Vec3 up{0.0f, 1.0f, 0.0f};
};

// The castle: its ground (the main mesh), towers in rows of eight round it,
// decorations and collision boxes (the bodies). It does not move.
class tbGame::tbCastle : public tbGame::tbObjectiveInstance {
public:
    tbCastle(tbInstance* ground, std::vector<tbInstance*> decorations, std::vector<tbInstance*> towers,
             std::vector<Physics::tbIPhysicsBox*> towerBoxes,
             std::vector<Physics::tbIPhysics*> collisionBoxes);

    // With a placement (its yaw taken as pi/2) every tower at its row's
    // offset turned by the yaw and the decorations there. Returns 1.
    int Reset(tbIQuadTree* quadTree, const tbPlacement* placement) override;
    int SetHidden(bool hidden) override;
    int Update(std::uintptr_t /*argument*/) { return 1; }

    std::vector<tbInstance*> decorations;
    std::vector<tbInstance*> towers;
    std::vector<Physics::tbIPhysicsBox*> towerBoxes;
};

// A value swinging between -limit and +limit: up while `rising`, turning
// at each end.
struct tbSwing {
    float value = 0.0f;
    std::uint8_t rising = 1;
    void Step(float speed, float limit);
};

// The day and night sets of the day/night ride: the set's meshes at one
// placement, animals moving at fixed offsets in the set's frame. Their main
// mesh is instance 0 of the first part. They never complete.
class tbGame::tbDayNightDay : public tbGame::tbObjectiveInstance {
public:
    tbDayNightDay(tbInstance* mesh, std::vector<Physics::tbIPhysics*> bodies,
                  std::vector<tbIEntity*> entities);

    int Hit(Physics::tbIPhysics* /*body*/) override { return 1; }
    // Every part at the placement (kept as `placement`), its first element
    // on the part's centre, the animals' phases back at 0. Returns 1.
    int Reset(tbIQuadTree* quadTree, const tbPlacement* placement) override;
    int SetHidden(bool hidden) override;
    // The animals' frame. Returns 1.
    virtual int Update(std::uintptr_t argument);

    std::vector<tbIEntity*> entities;
    float angle = 0.0f;
    float rate = 0.01f;
    // The bird and duck circles and the turtle's spin.
    float birdCircle = 0.0f;
    float duckCircle = 0.0f;
    float turtleSpin = 0.0f;
    tbSwing wings;
    tbSwing monkeyRoll;
    tbSwing ears;
    tbSwing idle;
    tbSwing turtlePitch;
    tbSwing butterflyHeight;
    tbSwing butterflyWings;
    tbPlacement placement{{}, {}, {1.0f, 1.0f, 1.0f}};

protected:
    // The phases' step of one frame; the night set moves only some.
    void StepPhases(bool night);
};

class tbGame::tbDayNightNight : public tbGame::tbDayNightDay {
public:
    using tbDayNightDay::tbDayNightDay;
    int Update(std::uintptr_t argument) override;
};

}  // namespace Tamber
