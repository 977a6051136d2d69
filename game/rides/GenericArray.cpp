#include <utility>

#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/Entity/IEntity.h"
#include "engine/mesh/Mesh/IMesh.h"
#include "engine/mesh/Mesh/IMeshData.h"
#include "engine/mesh/Mesh/IMeshGroup.h"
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

template <typename Action>
void ForEachPart(const tbGame::tbPhysicsCollisionData& set, Action action) {
    for (const std::vector<tbInstance*>* list : {&set.boxParts, &set.cylinderParts, &set.meshParts}) {
        for (tbInstance* part : *list) {
            action(*part);
        }
    }
}

// The loose bodies sized, then every part at its offset from P and at rest.
// Mesh bodies keep the geometry they were made with: the elements carry no
// collision vertices to rescale.
void PlaceCollisionSet(tbGame::tbPhysicsCollisionData& set, const tbPlacement& placement) {
    const pm::Vec3& s = placement.scale;
    for (std::size_t i = 0; i < set.boxes.size() && i < set.sizes.size(); ++i) {
        set.boxes[i]->SetSize(Times(set.sizes[i], s));
    }
    for (std::size_t i = 0; i < set.cylinders.size(); ++i) {
        const std::size_t k = set.boxes.size() + i;
        if (k < set.sizes.size()) {
            set.cylinders[i]->SetSize(set.sizes[k].x * s.x, set.sizes[k].y * s.y);
        }
    }
    std::size_t k = 0;
    ForEachPart(set, [&](tbInstance& part) {
        if (k >= set.offsets.size() || k >= set.rotations.size() || k >= set.scales.size()) {
            return;
        }
        pm::Vec3 rotation;
        pm::Vec3 position;
        tbGame::tbObjectiveInstance::PlacePart(set.rotations[k], set.offsets[k], placement, rotation,
                                               position);
        part.SetRestPosition(position);
        part.SetRestRotation(rotation);
        part.SetRestScale(Times(set.scales[k], s));
        if (part.GetGroupCount() > 0 && part.GetGroup(0)->GetElementCount() > 0 &&
            k < set.elementOffsets.size()) {
            part.GetGroup(0)->GetElement(0)->SetRestOffset(Times(set.elementOffsets[k], s));
        }
        Physics::tbIPhysics* body = k < set.partBodies.size() ? set.partBodies[k] : nullptr;
        if (auto* box = dynamic_cast<Physics::tbIPhysicsBox*>(body)) {
            box->SetSize(Times(set.scales[k], s));
        } else if (auto* cylinder = dynamic_cast<Physics::tbIPhysicsCylinder*>(body)) {
            cylinder->SetSize(set.scales[k].x * s.x, set.scales[k].y * s.y);
        }
        part.UpdateTransform();
        ++k;
    });
}

}  // namespace

// The centre of part 0 of the entity's first group at level of detail 0.
pm::Vec3 PartZeroCentre(const tbIEntity* entity) {
    const auto* mesh = dynamic_cast<const tbIMesh*>(entity);
    if (mesh == nullptr || mesh->GetMeshGroupCount() == 0) {
        return {};
    }
    const tbIMeshGroup* group = mesh->GetMeshGroup(0);
    const auto* levels = dynamic_cast<const tbIStaticGroup*>(group);
    const tbIMeshData* data = levels != nullptr ? levels->GetLODMeshData(0) : group->GetMeshData();
    if (data == nullptr || data->GetPartCount() == 0) {
        return {};
    }
    return *data->GetPartCentre(0);
}

tbGame::tbGenericArray::tbGenericArray(tbInstance* mesh, std::vector<Physics::tbIPhysics*> bodies,
                                       std::unique_ptr<tbObjectiveHUD> popup,
                                       std::vector<tbIEntity*> entities,
                                       std::vector<std::unique_ptr<tbPhysicsCollisionData>> collisionSets)
    : tbObjectiveInstance(mesh, std::move(bodies), std::move(popup)),
      entities(std::move(entities)),
      collisionSets(std::move(collisionSets)) {}

int tbGame::tbGenericArray::Hit(Physics::tbIPhysics* body) {
    if (tbObjectiveInstance::Hit(body) == 1) {
        popupValue += static_cast<float>(objective != nullptr ? objective->value * g_Report.Multiplier : 0);
        PlayHitSound();
    }
    return 1;
}

int tbGame::tbGenericArray::ResetAtRest(float& leading, float& rate, tbIQuadTree* quadTree,
                                        const tbPlacement* given) {
    Update(0);
    leading = 0.0f;
    rate = 0.01f;
    return tbGenericArray::Reset(quadTree, given);
}

int tbGame::tbGenericArray::Reset(tbIQuadTree* quadTree, const tbPlacement* given) {
    if (given != nullptr && mesh != nullptr) {
        mesh->SetRestScale(given->scale);
    }
    tbObjectiveInstance::Reset(quadTree, given);
    if (given != nullptr) {
        if (mesh != nullptr && !entities.empty() && mesh->GetGroupCount() > 0 &&
            mesh->GetGroup(0)->GetElementCount() > 0) {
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
            ForEachPart(*set, [&](tbInstance& part) { quadTree->VerifyNodePlacement(&part); });
        }
    }
    for (Physics::tbIPhysics* body : bodies) {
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
        ForEachPart(*set, [&](tbInstance& part) { part.SetEnabled(enabled); });
    }
    return tbObjectiveInstance::SetHidden(hidden);
}

}  // namespace Tamber
