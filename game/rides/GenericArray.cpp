/*
 * Shared behaviour of rides made of several mesh parts with collision sets. Hit adds to the
 * popup's score, Reset moves the main mesh, the parts and the collision sets to a placement and
 * readies the bodies, and SetHidden switches parts and collision pieces together. Each of these
 * also calls the base objective instance. ResetAtRest is the way in for a ride that has a motion
 * phase and a rate to restore as well.
 */
#include <utility>

#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/Entity/IEntity.h"
#include "engine/physics/Physics/IPhysics.h"
#include "engine/spt/QuadTree/IQuadTree.h"
#include "game/core/GameGlobals.h"
#include "game/rides/RideKinds.h"
#include "game/rides/RidePose.h"

namespace Tamber {

namespace pm = platform::math;

namespace {

pm::Vec3 Times(const pm::Vec3& a, const pm::Vec3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

}  // namespace

// The ride takes over the popup and the collision sets, but holds the part meshes as plain
// pointers it doesn't own.
tbGame::tbGenericArray::tbGenericArray(tbInstance* mesh, std::vector<Physics::tbIPhysics*> bodies,
                                       std::unique_ptr<tbObjectiveHUD> popup,
                                       std::vector<tbIEntity*> entities,
                                       std::vector<std::unique_ptr<tbPhysicsCollisionData>> collisionSets)
    : tbObjectiveInstance(mesh, std::move(bodies), std::move(popup)),
      entities(std::move(entities)),
      collisionSets(std::move(collisionSets)) {}

int tbGame::tbGenericArray::Hit(Physics::tbIPhysics* body) {
    if (tbObjectiveInstance::Hit(body) == 1) {
        // Scores only when the base accepts the hit. An objective worth 1500 with a multiplier of
        // 2 adds 3000; without an objective nothing is added, though the sound still plays.
        popupValue += static_cast<float>(objective != nullptr ? objective->value * g_Report.Multiplier : 0);
        PlayHitSound();
    }
    return 1;
}

int tbGame::tbGenericArray::ResetAtRest(float& leading, float& rate, tbIQuadTree* quadTree,
                                        const tbPlacement* given) {
    // Update may move the phase, so it runs before `leading` is cleared; the other way round the
    // ride could start slightly turned.
    Update(0);
    leading = 0.0f;
    rate = 0.01f;
    // The qualified name reaches this class's Reset even when a derived class has its own, so that
    // one can call ResetAtRest without looping.
    return tbGenericArray::Reset(quadTree, given);
}

int tbGame::tbGenericArray::Reset(tbIQuadTree* quadTree, const tbPlacement* given) {
    // The scale goes in before the base resets, so the base already works with the new one.
    if (given != nullptr && mesh != nullptr) {
        mesh->SetRestScale(given->scale);
    }
    tbObjectiveInstance::Reset(quadTree, given);
    if (given != nullptr) {
        if (mesh != nullptr && !entities.empty() && mesh->GetGroupCount() > 0 &&
            mesh->GetGroup(0)->GetElementCount() > 0) {
            // The offset comes from the first part alone and is scaled axis by axis; the checks
            // before it cover a ride without parts or a mesh without elements.
            mesh->GetGroup(0)->GetElement(0)->SetRestOffset(
                Times(PartZeroCentre(entities.front()), given->scale));
        }
        placement = *given;
        for (tbIEntity* entity : entities) {
            for (int i = 0; i < entity->GetInstanceCount(); ++i) {
                tbInstance* instance = entity->GetInstance(i);
                instance->SetRestPosition(given->position);
                instance->SetRestRotation(given->rotation);
                instance->SetRestScale(given->scale);
            }
        }
        for (const auto& set : collisionSets) {
            PlaceCollisionSet(*set, *given);
        }
    }
    // Runs without a new placement too, bringing the transforms back to the rest values already
    // stored.
    for (tbIEntity* entity : entities) {
        for (int i = 0; i < entity->GetInstanceCount(); ++i) {
            tbInstance* instance = entity->GetInstance(i);
            instance->UpdateTransform();
            if (quadTree != nullptr) {
                quadTree->VerifyNodePlacement(instance);
            }
        }
    }
    if (quadTree != nullptr) {
        for (const auto& set : collisionSets) {
            ForEachCollisionPart(*set, [&](tbInstance& part) { quadTree->VerifyNodePlacement(&part); });
        }
    }
    for (Physics::tbIPhysics* body : bodies) {
        // A body is stopped and brought up to date before it is enabled, so it doesn't carry old
        // motion into play. CreateRideBodies leaves the bodies disabled until then.
        StopBody(*body);
        body->UpdateTransform();
        body->SetEnabled(1);
    }
    hit = 0;
    popupValue = 0.0f;
    // The radar's blip is renewed here once the level has a radar.
    return 1;
}

int tbGame::tbGenericArray::SetHidden(bool hidden) {
    const int enabled = hidden ? 0 : 1;
    for (tbIEntity* entity : entities) {
        for (int i = 0; i < entity->GetInstanceCount(); ++i) {
            tbInstance* instance = entity->GetInstance(i);
            instance->SetRestEnabled(enabled);
            instance->SetEnabled(enabled);
        }
    }
    for (const auto& set : collisionSets) {
        // Collision pieces get only their current flag changed, unlike the parts above, whose rest
        // flag changes too.
        ForEachCollisionPart(*set, [&](tbInstance& part) { part.SetEnabled(enabled); });
    }
    return tbObjectiveInstance::SetHidden(hidden);
}

}  // namespace Tamber
