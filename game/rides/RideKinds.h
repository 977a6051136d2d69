#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/core/Game.h"
#include "game/objectives/BodyCollection.h"
#include "game/objectives/ObjectiveModel.h"
#include "game/track/TrackRecords/TrackRecords.h"
#include "platform/math/Types.h"

namespace Tamber {

class tbIEntity;
namespace Physics {
class tbIPhysicsBox;
class tbIPhysicsCylinder;
}  // namespace Physics

// One part's collision part set (its lists are the shared set's), owned by
// its ride.
struct tbGame::tbPhysicsCollisionData : tbCollisionPartSet {
    virtual ~tbPhysicsCollisionData() = default;
};

// An object made of the instances of several meshes and their collision
// part sets, standing on one placement: the base of the rides.
class tbGame::tbGenericArray : public tbGame::tbObjectiveInstance {
public:
    tbGenericArray(tbInstance* mesh, std::vector<Physics::tbIPhysics*> bodies,
                   std::unique_ptr<tbObjectiveHUD> popup, std::vector<tbIEntity*> entities,
                   std::vector<std::unique_ptr<tbPhysicsCollisionData>> collisionSets);

    // The base hit; a new one adds the objective's points to the popup value
    // and plays the hit sound. Returns 1.
    int Hit(Physics::tbIPhysics* body) override;
    // At `placement` when given (kept as `placement`), else back at the last
    // one: every instance of every entity and every collision part at rest
    // there, every body at rest and enabled, `hit` cleared. Returns 1.
    int Reset(tbIQuadTree* quadTree, const tbPlacement* placement) override;
    // Every instance of every entity, every collision part, the main mesh
    // and the bodies shown or hidden. Returns 1.
    int SetHidden(bool hidden) override;
    // The frame's animation; the generic array has none. Returns 1.
    virtual int Update(std::uintptr_t /*argument*/) { return 1; }

    std::vector<tbIEntity*> entities;
    platform::math::Vec3 angles;
    tbPlacement placement{{}, {}, {}};
    std::vector<std::unique_ptr<tbPhysicsCollisionData>> collisionSets;

protected:
    // A ride's reset once its angles hold their rest values: one frame's
    // animation stands every part at rest, `leading` is zeroed again (that
    // update may have moved it), `rate` returns to its start, then the base
    // reset. Returns the base reset's result.
    int ResetAtRest(float& leading, float& rate, tbIQuadTree* quadTree, const tbPlacement* placement);
};

// The dinosaur ride: six dinosaurs on poles round a base, bobbing up and
// down. Parts: 0 base, 1 to 6 poles, 7 to 12 dinosaurs.
class tbGame::tbDino : public tbGame::tbGenericArray {
public:
    using tbGenericArray::tbGenericArray;
    int Reset(tbIQuadTree* quadTree, const tbPlacement* placement) override;
    int Update(std::uintptr_t argument) override;

    float turnAngle = 0.0f;
    float bobPhase = 0.0f;
    float rate = 0.01f;
};

// The sea monster: a head with eight arms, each holding up a hand, a ship
// and a sail. Parts: 0 head, 1 and 2 pupils, 3 to 10 arms, 11 to 18 hands,
// 19 to 26 ships, 27 to 34 sails.
class tbGame::tbSeamonster : public tbGame::tbGenericArray {
public:
    using tbGenericArray::tbGenericArray;
    int Reset(tbIQuadTree* quadTree, const tbPlacement* placement) override;
    int Update(std::uintptr_t argument) override;

    float turnAngle = 0.0f;
    float bobPhase = 0.0f;
    float rate = 0.01f;
};

// The ferris-wheel ride: a star and eight balloons turning on the wheel.
// Parts: 0 wheel, 1 star, 2 to 9 balloons.
class tbGame::tbFerrisWheel : public tbGame::tbGenericArray {
public:
    using tbGenericArray::tbGenericArray;
    int Reset(tbIQuadTree* quadTree, const tbPlacement* placement) override;
    int Update(std::uintptr_t argument) override;

    float angle = 0.0f;
    float rate = 0.01f;
};

// A windmill: the tower and its turning fan. Parts: 0 tower, 1 fan mesh.
class tbGame::tbWindmill : public tbGame::tbGenericArray {
public:
    using tbGenericArray::tbGenericArray;
    int Reset(tbIQuadTree* quadTree, const tbPlacement* placement) override;
    int Update(std::uintptr_t argument) override;

    float angle = 0.0f;
    float rate = 0.01f;
    tbInstance* fan = nullptr;
};

// The carousel. Parts: 0 concrete base, 1 carousel, 2 and 3 horses, 4 and 5
// turn centres, 6 turn rail, 7 turn stairs.
class tbGame::tbCarousel : public tbGame::tbGenericArray {
public:
    using tbGenericArray::tbGenericArray;
    int Reset(tbIQuadTree* quadTree, const tbPlacement* placement) override;
    int Update(std::uintptr_t argument) override;

    float angle = 0.0f;
    float rate = 0.01f;
};

// The condor: four cars spinning on arms under a top that lifts them.
// Parts: 0 condor, 1 pipes, 2 top, 3 part, 4 spinner, 5 to 8 cars.
class tbGame::tbCondor : public tbGame::tbGenericArray {
public:
    using tbGenericArray::tbGenericArray;
    int Reset(tbIQuadTree* quadTree, const tbPlacement* placement) override;
    int Update(std::uintptr_t argument) override;

    float carSpin = 0.0f;
    float armTurn = 0.0f;
    float liftPhase = 0.0f;
    float rate = 0.01f;
};

}  // namespace Tamber
