#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/core/Game.h"
#include "game/objectives/BodyCollection.h"
#include "game/objectives/ObjectiveModel.h"
#include "platform/math/Types.h"

namespace Tamber {

class tbIEntity;
namespace Physics {
class tbIPhysicsBox;
class tbIPhysicsCylinder;
}  // namespace Physics

// A formation of tokens or gems: "Token" instances of the token mesh with
// their "TokenGlow" twins, spinning until the guidance collects them.
class tbGame::tbToken : public tbGame::tbObjectiveInstance {
public:
    tbToken(std::unique_ptr<tbObjectiveHUD> popup, tbIEntity* tokenEntity, int formation, int tokenKind,
            tbIEntity* glowEntity);

    // The base hit; a new one adds the objective's points to the popup and
    // shows it. Returns 1.
    int Hit(Physics::tbIPhysics* body) override;
    // Every token and glow back at its formation point and shown. Returns 1.
    int Reset(tbIQuadTree* quadTree, const tbPlacement* placement) override;
    int SetHidden(bool /*hidden*/) override { return 1; }
    // The frame's spin; completes the objective once no token stands.
    int Update(std::uintptr_t argument);
    // The formation for `placement`, filed in `quadTree`. Returns 1.
    int SpawnParts(tbIQuadTree* quadTree);
    // Deletes the formation's instances. Returns 1.
    int ClearSpawned(tbIQuadTree* quadTree);

    tbIEntity* tokenEntity;
    tbIEntity* glowEntity;
    tbPlacement placement{{}, {}, {1.0f, 1.0f, 1.0f}};
    std::vector<tbInstance*> tokenInstances;
    std::vector<tbInstance*> glowInstances;
    platform::math::Vec3 spin;
    int formation;
    int tokenKind;
};

// An arrow (6), a destructible marker or the help arrow (11), or a support
// blocker (12): one "Arrow" instance at every placement.
class tbGame::tbArrow : public tbGame::tbObjectiveInstance {
public:
    tbArrow(tbIEntity* arrowEntity, int arrowKind);

    int Reset(tbIQuadTree* quadTree, const tbPlacement* placement) override;
    int SetHidden(bool /*hidden*/) override { return 1; }
    // The help arrow's spin, on the enabled arrows. Returns 1.
    int UpdateHelpArrow(std::uintptr_t argument);
    // A marker's or blocker's instances taken out of `quadTree` and
    // deleted; other kinds keep theirs. Returns 1.
    int ClearSpawned(tbIQuadTree* quadTree);

    tbIEntity* arrowEntity;
    int arrowKind;
    tbPlacement placement{{}, {}, {1.0f, 1.0f, 1.0f}};
    std::vector<tbInstance*> arrowInstances;
    platform::math::Vec3 spin;
};

// A level object with physics parts (pattern -1: its own scene instance),
// or a pattern of spawned "Generic" copies with box bodies. Its collision
// part set (boxes ... elementOffsets) is its own, at placement scale 1.
class tbGame::tbGeneric : public tbGame::tbObjectiveInstance, public tbCollisionPartSet {
public:
    tbGeneric(tbInstance* mesh, std::vector<Physics::tbIPhysics*> bodies, tbIEntity* entity, int pattern,
              int staticBodies);

    int Hit(Physics::tbIPhysics* body) override;
    int Reset(tbIQuadTree* quadTree, const tbPlacement* placement) override;
    int SetHidden(bool hidden) override;
    int Update(std::uintptr_t /*argument*/) { return 1; }
    // The pattern's copies at the placement, filed in `quadTree`; a block
    // (7) and a pyramid's boxes (8) each with a disabled box body queued
    // on `worldEvents`. Returns 1.
    int SpawnParts(tbIQuadTree* quadTree, tbIEventManager* worldEvents);
    // The spawned copies taken out of `quadTree` and deleted, then their
    // boxes; pattern -1 has none and is left alone. Returns 1.
    int ClearSpawned(tbIQuadTree* quadTree);
    // A body named `name` over `instance`'s first element, its size and
    // pose, appended to spawnedBoxes; null without an element.
    Physics::tbIPhysicsBox* SpawnBody(tbInstance& instance, const std::wstring& name, bool dynamic,
                                      tbIEventManager* worldEvents);

    tbIEntity* entity;
    tbPlacement placement{{}, {}, {1.0f, 1.0f, 1.0f}};
    std::vector<tbInstance*> spawnedInstances;
    std::vector<Physics::tbIPhysicsBox*> spawnedBoxes;
    int pattern;
    int staticBodies;
};

// The node a track objective's radar blip is keyed by: node 0 of its first
// piece's spline; null while it has no pieces.
tbINode* RadarKeyOf(const tbGame::tbTrack& track);

}  // namespace Tamber
