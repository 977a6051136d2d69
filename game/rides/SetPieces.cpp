/*
 * Animates and completes four ride set pieces: a wheel with cabins, a plane circuit, a shuttle on
 * an arm and a castle that stands still. Each moving piece's Update does nothing while its main
 * mesh is hidden; otherwise it turns the meshes to angle, poses what they carry and last of all
 * advances angle by rate times the frame scale if the ride has started. The planes and the shuttle
 * also test for a hit first, with hit as the gate that keeps a completed piece from scoring again.
 * Each Reset settles the side parts and then hands the quarter-turned placement to the base class.
 */
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/Helpers/MathHelpers.h"
#include "engine/physics/Physics/IPhysics.h"
#include "engine/spt/QuadTree/IQuadTree.h"
#include "game/core/GameGlobals.h"
#include "game/rides/RidePose.h"
#include "game/rides/SetPieceKinds.h"
#include "game/rides/SetPieceTables.h"
#include "game/train/TrainRecords.h"
#include "platform/math/Vector.h"

namespace Tamber {

namespace pm = platform::math;

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kHalfPi = 1.5707964f;
// Set pieces stand turned a quarter turn whatever their row says.
constexpr float kSetPieceYaw = kHalfPi;
constexpr float kFerrisHubHeight = 68.126f;
constexpr float kFerrisCabinRadius = 56.156f;
// Taken off the height of each cabin box, so the boxes run on a circle whose centre lies this far
// below the hub.
constexpr float kFerrisCabinDrop = 3.085f;
constexpr float kFerrisHitRate = 0.05f;
constexpr float kShuttleHeight = 98.981f;
constexpr float kKnockOffReach = 15.0f;
constexpr float kLaunchReach = 50.0f;
// Planes and the shuttle fly until a coordinate reaches this.
constexpr float kFlightLimit = 2000.0f;
constexpr float kCircuitRadius = 104.274f;
constexpr float kCircuitHeight = 36.2805f;

// A piece without an objective is worth 0. Otherwise the multiplier in force at the moment of the
// call applies: a value of 200 at multiplier 3 gives 600.
int PointsOf(const tbGame::tbObjective* objective) {
    return objective != nullptr ? objective->value * g_Report.Multiplier : 0;
}

bool Shown(const tbGame::tbObjectiveInstance& piece) {
    return piece.mesh != nullptr && piece.mesh->GetEnabled() != 0;
}

// A box test on each axis, not a distance. Callers ask before they move, so the last step may
// overshoot: a plane at x = 1999 moving 3 along x stops at 2002 and stays there.
bool WithinFlightLimit(const pm::Vec3& p) {
    return std::abs(p.x) < kFlightLimit && std::abs(p.y) < kFlightLimit && std::abs(p.z) < kFlightLimit;
}

// Looks in group 0 only. A null instance, one without groups or an index out of range gives null,
// so callers can ask for a part the mesh may lack and just test the result.
tbElement* ElementOf(const tbInstance* instance, int index) {
    if (instance == nullptr || instance->GetGroupCount() == 0 || index < 0 ||
        index >= instance->GetGroup(0)->GetElementCount()) {
        return nullptr;
    }
    return instance->GetGroup(0)->GetElement(index);
}

void Turn(tbINode* node, const pm::Vec3& direction, const pm::Vec3& up) {
    if (node != nullptr) {
        node->SetDirection(direction);
        node->SetUp(up);
    }
}

void PoseElement(tbElement& element, const pm::Vec3& position, const pm::Vec3& direction,
                 const pm::Vec3& up) {
    element.SetPosition(position);
    element.SetDirection(direction);
    element.SetUp(up);
}

// The rest pose is set first and the transform updated after it, so that the update works from the
// new values. Unlike Turn, Refile and ShowPart this does not test for null: the instance must
// exist.
void RestAt(tbInstance* instance, const pm::Vec3& position, const pm::Vec3& rotation) {
    instance->SetRestPosition(position);
    instance->SetRestRotation(rotation);
    instance->UpdateTransform();
}

void Refile(tbIQuadTree* quadTree, tbINode* node) {
    if (quadTree != nullptr && node != nullptr) {
        quadTree->VerifyNodePlacement(node);
    }
}

// Sets the current and the rest flag together, so that the two cannot disagree about whether the
// part is shown.
void ShowPart(tbInstance* instance, bool hidden) {
    if (instance != nullptr) {
        instance->SetEnabled(hidden ? 0 : 1);
        instance->SetRestEnabled(hidden ? 0 : 1);
    }
}

// The objective of a completed set piece: done, counted in the report and
// its points in the popup value.
void Complete(tbGame::tbObjectiveInstance& piece) {
    // Without an objective the piece still counts in ObjectivesHit but adds 0 points. Nothing here
    // guards against a second call: the callers do, by running their test only while hit is 0.
    if (piece.objective != nullptr) {
        piece.objective->done = 1;
    }
    ++g_Report.ObjectivesHit;
    piece.popupValue += static_cast<float>(PointsOf(piece.objective));
}

}  // namespace

tbGame::tbFerris::tbFerris(tbInstance* wheel, std::vector<Physics::tbIPhysics*> cabins,
                           tbInstance* wheelLights, tbInstance* baseLights)
    : tbObjectiveInstance(wheel, std::move(cabins), nullptr),
      wheelLights(wheelLights),
      baseLights(baseLights) {}

int tbGame::tbFerris::Hit(Physics::tbIPhysics* body) {
    // The base decides whether the hit counts. Only a result of 1 adds points and raises rate from
    // 0.01 to 0.05, and that speed lasts until Reset.
    const int made = tbObjectiveInstance::Hit(body);
    if (made == 1) {
        popupValue += static_cast<float>(PointsOf(objective));
        rate = kFerrisHitRate;
    }
    return made;
}

int tbGame::tbFerris::Update(std::uintptr_t /*argument*/) {
    if (!Shown(*this)) {
        return 1;
    }
    // The two vectors are perpendicular unit vectors in the x-y plane, which makes this a turn
    // about z: (1, 0, 0) and (0, 1, 0) at angle 0. The lights get the same pair and so stay in
    // line with the wheel.
    const pm::Vec3 direction{std::cos(angle), std::sin(angle), 0.0f};
    const pm::Vec3 up{-std::sin(angle), std::cos(angle), 0.0f};
    Turn(mesh, direction, up);
    Turn(wheelLights, direction, up);
    // Element 0 is the hub, and its position is the centre for the boxes. The loop stops at the
    // shorter of the element list and the body list, so neither is read past its end.
    if (const tbElement* hub = ElementOf(mesh, 0)) {
        const pm::Vec3 centre = hub->GetPosition();
        const int elements = mesh->GetGroup(0)->GetElementCount();
        for (int j = 1; j < elements && static_cast<std::size_t>(j - 1) < bodies.size(); ++j) {
            // Cabins sit 45 degrees apart. At angle 0 the box for j = 3 has psi = pi/2 and lands
            // at the top of the circle, 56.156 - 3.085 = 53.071 above the hub.
            const float psi = static_cast<float>(j - 1) * (kPi / 4.0f) + angle;
            Physics::tbIPhysics* cabin = bodies[static_cast<std::size_t>(j - 1)];
            cabin->SetPosition(centre + pm::Vec3{kFerrisCabinRadius * std::cos(psi),
                                                 kFerrisCabinRadius * std::sin(psi) - kFerrisCabinDrop,
                                                 0.0f});
            StopBody(*cabin);
        }
    }
    // Advanced after posing, so the new angle shows in the next frame. At a frame scale of 1 a
    // full turn takes about 628 frames at rate 0.01 and about 126 at 0.05.
    if (RideStarted(kRideStartFerris)) {
        angle = WrapOnce(angle + rate * FrameScale());
    }
    return 1;
}

int tbGame::tbFerris::Reset(tbIQuadTree* quadTree, const tbPlacement* given) {
    angle = 0.0f;
    // Poses the wheel and cabins at angle 0. If the ride has started this call also advances
    // angle, which is why it is zeroed again afterwards.
    Update(0);
    angle = 0.0f;
    rate = 0.01f;
    if (given == nullptr) {
        return tbObjectiveInstance::Reset(quadTree, nullptr);
    }
    // Worked on as a copy because its height changes on the way: the base lights take the
    // placement as given, and only then is it raised for the base class. A placement at y = 10
    // puts the base lights at 10 and the wheel at 78.126.
    tbPlacement at = *given;
    at.rotation.x = kSetPieceYaw;
    RestAt(baseLights, at.position, at.rotation);
    RestAt(wheelLights, at.position + pm::Vec3{0.0f, kFerrisHubHeight, 0.0f}, at.rotation);
    Refile(quadTree, baseLights);
    Refile(quadTree, wheelLights);
    at.position.y += kFerrisHubHeight;
    // The radar's blip is renewed here once the level has a radar.
    return tbObjectiveInstance::Reset(quadTree, &at);
}

int tbGame::tbFerris::SetHidden(bool hidden) {
    ShowPart(wheelLights, hidden);
    ShowPart(baseLights, hidden);
    return tbObjectiveInstance::SetHidden(hidden);
}

tbGame::tbBiplane::tbBiplane(tbInstance* planes, tbInstance* otherPlanes, tbInstance* tower2,
                             tbInstance* ground, tbInstance* tower)
    : tbObjectiveInstance(planes, {}, nullptr),
      otherPlanes(otherPlanes),
      tower2(tower2),
      ground(ground),
      tower(tower) {
    directions.fill({0.0f, 0.0f, 1.0f});
    ups.fill({0.0f, 1.0f, 0.0f});
}

tbElement* tbGame::tbBiplane::Plane(int i) const {
    // Even planes come from the main mesh and odd ones from otherPlanes: plane 4 is element 3 of
    // the first, plane 5 element 2 of the second.
    return i % 2 == 0 ? ElementOf(mesh, i / 2 + 1) : ElementOf(otherPlanes, (i - 1) / 2);
}

int tbGame::tbBiplane::Update(std::uintptr_t argument) {
    if (!Shown(*this)) {
        return 1;
    }
    const float s = FrameScale();
    const auto* train = reinterpret_cast<const tbTrain*>(argument);
    // Reset passes 0 as the argument, which leaves train null, so posing the circuit there can
    // neither knock off a plane nor complete the objective.
    if (hit == 0 && train != nullptr && !train->parts.empty() && train->parts.front()->instance != nullptr &&
        RideStarted(kRideStartBiplane)) {
        const pm::Vec3 car = train->parts.front()->instance->GetPosition();
        // Assumes completion and takes it back for each plane still on the circuit, a missing one
        // included. With five planes already off, the car coming within 15 of the sixth leaves hit
        // at 1. Several planes can go in the same frame.
        hit = 1;
        for (int i = 0; i < kPlanes; ++i) {
            const std::size_t k = static_cast<std::size_t>(i);
            if (knockedOff[k] != 0) {
                continue;
            }
            const tbElement* plane = Plane(i);
            if (plane != nullptr && pm::Length(plane->GetPosition() - car) < kKnockOffReach) {
                knockedOff[k] = 1;
                // The pose is copied at the moment of the knock, because from then on the plane
                // flies from these arrays and no longer from the circuit.
                positions[k] = plane->GetPosition();
                directions[k] = plane->GetDirection();
                ups[k] = plane->GetUp();
            } else {
                hit = 0;
            }
        }
        if (hit != 0) {
            Complete(*this);
        }
    }
    // The hub turns first, so that the planes it carries land where they are
    // put below.
    const pm::Vec3 facing{std::sin(angle), 0.0f, std::cos(angle)};
    for (tbINode* part :
         {static_cast<tbINode*>(mesh), static_cast<tbINode*>(otherPlanes), static_cast<tbINode*>(tower2)}) {
        Turn(part, facing, {0.0f, 1.0f, 0.0f});
    }
    // The circuit is centred on the ground piece, or on the origin if there is none.
    const pm::Vec3 centre = ground != nullptr ? ground->GetPosition() : pm::Vec3{};
    for (int i = 0; i < kPlanes; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        tbElement* plane = Plane(i);
        if (knockedOff[k] != 0) {
            // At a frame scale of 1 a plane heading along x moves by (3, 0.5, 0) each frame.
            // Beyond the limit it hangs where it is, while its up vector goes on levelling.
            if (WithinFlightLimit(positions[k])) {
                positions[k] = positions[k] + directions[k] * (3.0f * s);
                positions[k].y += 0.5f * s;
            }
            // Moves a tenth of the way towards world up, then restores unit length, since the
            // blend of two unit vectors is shorter than 1. From (1, 0, 0) the blend is (0.9, 0.1,
            // 0) before normalising.
            ups[k] = pm::Normalize(ups[k] + (pm::Vec3{0.0f, 1.0f, 0.0f} - ups[k]) * (0.1f * s));
            if (plane != nullptr) {
                PoseElement(*plane, positions[k], directions[k], ups[k]);
            }
            continue;
        }
        if (plane == nullptr) {
            continue;
        }
        // Planes are 60 degrees apart, counted from plane 1: at angle 0 it stands at z + 104.274
        // from the centre, and plane 0 is 60 degrees behind it.
        const float psi = static_cast<float>(i - 1) * (kPi / 3.0f) + angle;
        const pm::Vec3 radial{std::sin(psi), 0.0f, std::cos(psi)};
        const pm::Vec3 tangent = TurnAboutY(kHalfPi, radial);
        // The up vector is tilted 30 degrees about the plane's own flight direction, which banks
        // it without changing its heading.
        const pm::Vec3 banked = TurnAbout(tangent, -kPi / 6.0f, {0.0f, 1.0f, 0.0f});
        PoseElement(*plane,
                    centre + pm::Vec3{kCircuitRadius * radial.x, kCircuitHeight, kCircuitRadius * radial.z},
                    tangent, banked);
    }
    if (RideStarted(kRideStartBiplane)) {
        angle = WrapOnce(angle + rate * s);
    }
    return 1;
}

int tbGame::tbBiplane::Reset(tbIQuadTree* quadTree, const tbPlacement* given) {
    angle = 0.0f;
    // Called with no train, and angle is cleared again after it because a started ride advances
    // it.
    Update(0);
    angle = 0.0f;
    rate = 0.01f;
    // The stand-by placement only gives the variable a value; without a given one the base class
    // receives null, not this.
    tbPlacement at = given != nullptr ? *given : tbPlacement({}, {}, {1.0f, 1.0f, 1.0f});
    if (given != nullptr) {
        at.rotation.x = kSetPieceYaw;
        for (tbInstance* part : {otherPlanes, tower2, ground, tower}) {
            if (part != nullptr) {
                RestAt(part, at.position, at.rotation);
                Refile(quadTree, part);
            }
        }
    }
    knockedOff.fill(0);
    directions.fill({0.0f, 0.0f, 1.0f});
    ups.fill({0.0f, 1.0f, 0.0f});
    // The radar's blip is renewed here once the level has a radar.
    return tbObjectiveInstance::Reset(quadTree, given != nullptr ? &at : nullptr);
}

int tbGame::tbBiplane::SetHidden(bool hidden) {
    for (tbInstance* part : {otherPlanes, tower2, ground, tower}) {
        ShowPart(part, hidden);
    }
    return tbObjectiveInstance::SetHidden(hidden);
}

tbGame::tbSpaceShuttle::tbSpaceShuttle(tbInstance* shuttle, tbInstance* arm, tbInstance* ground,
                                       tbInstance* support)
    : tbObjectiveInstance(shuttle, {}, nullptr), arm(arm), ground(ground), support(support) {}

int tbGame::tbSpaceShuttle::Update(std::uintptr_t argument) {
    if (!Shown(*this)) {
        return 1;
    }
    const float s = FrameScale();
    const auto* glider = reinterpret_cast<const tbINode*>(argument);
    tbElement* shuttle = ElementOf(mesh, 0);
    if (hit == 0 && glider != nullptr && RideStarted(kRideStartShuttle)) {
        // Stays 1 if the shuttle is within reach now or was launched before; a shuttle out of
        // reach or missing sets it back to 0, and the test runs again next frame.
        hit = 1;
        if (launched == 0) {
            if (shuttle != nullptr &&
                pm::Length(shuttle->GetPosition() - glider->GetPosition()) < kLaunchReach) {
                launched = 1;
                // Flight starts from the pose the shuttle has on the arm, so it leaves without a
                // jump.
                position = shuttle->GetPosition();
                direction = shuttle->GetDirection();
                up = shuttle->GetUp();
            } else {
                hit = 0;
            }
        }
        if (hit != 0) {
            Complete(*this);
        }
    }
    // The arm turns first, so that the shuttle it carries lands where it is
    // put below.
    const pm::Vec3 armDirection{std::cos(angle), std::sin(angle), 0.0f};
    const pm::Vec3 armUp{-std::sin(angle), std::cos(angle), 0.0f};
    Turn(mesh, armDirection, armUp);
    Turn(arm, armDirection, armUp);
    // Once launched, the shuttle element is posed from its own stored flight each frame, which
    // overrides what the turning mesh would give it. Before that the mesh alone carries it.
    if (launched != 0) {
        if (WithinFlightLimit(position)) {
            position = position + direction * (2.0f * s);
            position.y += 0.5f * s;
        }
        // Levels the shuttle by drawing two of its angles towards 0 and leaving angles.x alone.
        // Each step is a tenth of the angle but at most 0.05: at scale 1, 1.0 becomes 0.95, while
        // 0.2 becomes 0.18.
        pm::Vec3 angles;
        VectorsToAngles(angles, direction, up);
        const float limit = 0.05f * s;
        angles.y += std::clamp(-0.1f * angles.y * s, -limit, limit);
        angles.z += std::clamp(-0.1f * angles.z * s, -limit, limit);
        AnglesToVectors(angles, direction, up);
        if (shuttle != nullptr) {
            PoseElement(*shuttle, position, direction, up);
        }
    }
    if (RideStarted(kRideStartShuttle)) {
        angle = WrapOnce(angle + rate * s);
    }
    return 1;
}

int tbGame::tbSpaceShuttle::Reset(tbIQuadTree* quadTree, const tbPlacement* given) {
    angle = 0.0f;
    // The argument 0 rules out a launch during this call; angle is zeroed again in case the call
    // advanced it.
    Update(0);
    angle = 0.0f;
    rate = 0.01f;
    tbPlacement at = given != nullptr ? *given : tbPlacement({}, {}, {1.0f, 1.0f, 1.0f});
    if (given != nullptr) {
        at.rotation.x = kSetPieceYaw;
        if (arm != nullptr) {
            RestAt(arm, at.position + pm::Vec3{0.0f, kShuttleHeight, 0.0f}, at.rotation);
        }
        for (tbInstance* part : {ground, support}) {
            if (part != nullptr) {
                RestAt(part, at.position, at.rotation);
            }
        }
        for (tbInstance* part : {arm, ground, support}) {
            Refile(quadTree, part);
        }
        // Raised only after the ground and support have been placed, so that the base class gets
        // the height of the arm.
        at.position.y += kShuttleHeight;
    }
    launched = 0;
    direction = {0.0f, 0.0f, 1.0f};
    up = {0.0f, 1.0f, 0.0f};
    // The radar's blip is renewed here once the level has a radar.
    return tbObjectiveInstance::Reset(quadTree, given != nullptr ? &at : nullptr);
}

int tbGame::tbSpaceShuttle::SetHidden(bool hidden) {
    for (tbInstance* part : {arm, ground, support}) {
        ShowPart(part, hidden);
    }
    return tbObjectiveInstance::SetHidden(hidden);
}

tbGame::tbCastle::tbCastle(tbInstance* ground, std::vector<tbInstance*> decorations,
                           std::vector<tbInstance*> towers, std::vector<Physics::tbIPhysicsBox*> towerBoxes,
                           std::vector<Physics::tbIPhysics*> collisionBoxes)
    : tbObjectiveInstance(ground, std::move(collisionBoxes), nullptr),
      decorations(std::move(decorations)),
      towers(std::move(towers)),
      towerBoxes(std::move(towerBoxes)) {}

int tbGame::tbCastle::Reset(tbIQuadTree* quadTree, const tbPlacement* given) {
    tbPlacement at = given != nullptr ? *given : tbPlacement({}, {}, {1.0f, 1.0f, 1.0f});
    if (given != nullptr) {
        at.rotation.x = kSetPieceYaw;
        const float a = at.rotation.x;
        for (std::size_t u = 0; u < towers.size(); ++u) {
            // Towers beyond the eighth start again at row 0, so towers 0 and 8 share a spot.
            const tbCastleTowerRow& row = kCastleTowerRows[u % kCastleTowerRows.size()];
            // Turns the row's offset about y by the yaw. At pi/2 this comes to (x + oz, z - ox):
            // row 0 stands at x - 53.62 and z + 78.712 from the placement.
            const pm::Vec3 position{at.position.x + std::cos(a) * row.ox + std::sin(a) * row.oz,
                                    at.position.y,
                                    at.position.z + std::cos(a) * row.oz - std::sin(a) * row.ox};
            RestAt(towers[u], position, {at.rotation.x + row.yaw, at.rotation.y, at.rotation.z});
        }
        for (tbInstance* decoration : decorations) {
            RestAt(decoration, at.position, at.rotation);
        }
    }
    // Done after the towers have been moved, and also when no placement was given.
    for (Physics::tbIPhysicsBox* box : towerBoxes) {
        box->UpdateTransform();
    }
    for (tbInstance* tower : towers) {
        Refile(quadTree, tower);
    }
    for (tbInstance* decoration : decorations) {
        Refile(quadTree, decoration);
    }
    return tbObjectiveInstance::Reset(quadTree, given != nullptr ? &at : nullptr);
}

int tbGame::tbCastle::SetHidden(bool hidden) {
    for (tbInstance* part : towers) {
        ShowPart(part, hidden);
    }
    for (tbInstance* part : decorations) {
        ShowPart(part, hidden);
    }
    // The boxes go with the towers, so that a hidden castle does not keep their collision switched
    // on.
    for (Physics::tbIPhysicsBox* box : towerBoxes) {
        box->SetEnabled(hidden ? 0 : 1);
    }
    return tbObjectiveInstance::SetHidden(hidden);
}

}  // namespace Tamber
