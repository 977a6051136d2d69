/*
 * Gathers the physics bodies and collision parts that belong to one object instance, then resizes
 * and moves such a set to fit a placement. Collecting records each part's original offset,
 * rotation and scale before the part is disabled and moved to the origin. Placing works from those
 * records through lists that share one index, with box parts first, then cylinder parts, then mesh
 * parts. That order and the equal lengths of the lists tie the two halves together.
 */
#include "game/objectives/BodyCollection.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/Entity/IEntity.h"
#include "engine/core/Helpers/FatalError.h"
#include "engine/core/Helpers/MathHelpers.h"
#include "engine/mesh/Mesh/IMesh.h"
#include "engine/mesh/Mesh/IMeshData.h"
#include "engine/mesh/Mesh/IMeshGroup.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "engine/physics/Physics/IPhysics.h"
#include "engine/physics/PhysicsManager/IPhysicsManager.h"
#include "game/core/Game.h"
#include "game/objectives/ObjectiveModel.h"
#include "game/track/TrackRecords/TrackRecords.h"

namespace Tamber {

namespace pm = platform::math;

namespace {

// The train's bodies touch category 3 bodies that collide with 4.
constexpr std::uint32_t kObjectCategory = 3;
constexpr std::uint32_t kObjectCollide = 4;

// Null also stands for a missing mesh manager; callers take it to mean that the object has no such
// collision mesh.
tbIStaticMesh* FindMesh(std::wstring_view name) {
    tbIMeshManager* meshes = tbIMeshManager::PeekInstance();
    return meshes != nullptr ? meshes->FindStaticMesh(name) : nullptr;
}

pm::Vec3 Times(const pm::Vec3& a, const pm::Vec3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

// Null when the instance has no group or its first group is empty.
tbElement* FirstElementOf(tbInstance& instance) {
    tbGroup* group = instance.GetGroupCount() > 0 ? instance.GetGroup(0) : nullptr;
    return group != nullptr && group->GetElementCount() > 0 ? group->GetElement(0) : nullptr;
}

void Classify(Physics::tbIPhysics* body) {
    body->SetCategoryBits(kObjectCategory);
    body->SetCollideBits(kObjectCollide);
}

// The collision instances of `collision` that object instance `index` of
// `objectMesh` owns: an even share, in order.
void CollectCollision(tbIStaticMesh* collision, tbIStaticMesh* objectMesh, int index, const wchar_t* shape,
                      std::vector<tbInstance*>& parts, tbCollectedBodies& out) {
    // With 6 collision instances and 3 objects the share is 2, so object 1 owns instances 2 and 3.
    // The division drops a remainder, and those last instances go to no object.
    const int share = collision->GetInstanceCount() / objectMesh->GetInstanceCount();
    Physics::tbIPhysicsManager* physics = Physics::tbIPhysicsManager::GetInstance();
    for (int k = index * share; k < index * share + share; ++k) {
        tbInstance* part = collision->GetInstance(k);
        const std::wstring bodyName = part->GetName() + shape;
        Physics::tbIPhysics* body = nullptr;
        // The suffix does two jobs: it completes the body's name and picks the kind of lookup.
        if (std::wstring_view(shape) == L" PhysicsBox 0 0") {
            body = physics->FindBox(bodyName);
        } else if (std::wstring_view(shape) == L" PhysicsCylinder 0 0") {
            body = physics->FindCylinder(bodyName);
        } else {
            body = physics->FindMesh(bodyName);
        }
        if (body != nullptr) {
            Classify(body);
            out.bodies.push_back(body);
        }
        tbElement* element = part->GetGroupCount() > 0 && part->GetGroup(0)->GetElementCount() > 0
                                 ? part->GetGroup(0)->GetElement(0)
                                 : nullptr;
        // From here each list gets one entry per part, even when the body is null or the element
        // is missing. Skipping one would shift the later parts onto their neighbours' values.
        parts.push_back(part);
        out.partBodies.push_back(body);
        out.offsets.push_back(part->GetPosition());
        out.elementOffsets.push_back(element != nullptr ? element->GetRestOffset() : pm::Vec3{});
        pm::Vec3 angles;
        VectorsToAngles(angles, part->GetDirection(), part->GetUp());
        out.rotations.push_back(angles);
        out.scales.push_back(part->GetScale());
        if (element != nullptr) {
            // Only the element's offset is recorded, so a rest turn other than zero or a rest
            // scale other than one would be lost when the part is placed. Both are reported as
            // fatal errors.
            const pm::Vec3& turn = element->GetRestRotation();
            if (turn.x != 0.0f || turn.y != 0.0f || turn.z != 0.0f) {
                ShowFatalError(L"Euler error");
            }
            const pm::Vec3& scale = element->GetRestScale();
            if (scale.x != 1.0f || scale.y != 1.0f || scale.z != 1.0f) {
                ShowFatalError(L"Sclae error");
            }
            // The offset was saved above; PlaceCollisionSet writes it back multiplied by the
            // placement's scale.
            element->SetRestOffset({});
        }
        part->SetEnabled(0);
        part->SetRestEnabled(0);
        // This comes after the position was recorded, since the list entry is then what placement
        // starts from.
        part->SetRestPosition({});
        part->UpdateTransform();
    }
}

// Numbers below ten are padded to two digits: 1 ends in "MeshCollision01", 12 in
// "MeshCollision12".
std::wstring MeshCollisionName(const std::wstring& name, int k) {
    return name + (k < 10 ? L"MeshCollision0" : L"MeshCollision") + std::to_wstring(k);
}

}  // namespace

void CollectObjectBodies(const std::wstring& name, tbIStaticMesh* objectMesh, int index,
                         tbCollectedBodies& out) {
    tbInstance* object = objectMesh->GetInstance(index);
    Physics::tbIPhysicsManager* physics = Physics::tbIPhysicsManager::GetInstance();
    const int elements = object->GetGroupCount() > 0 ? object->GetGroup(0)->GetElementCount() : 0;
    for (int j = 0; j < elements; ++j) {
        // Bodies are looked up by element number, and an element may have a box, a cylinder, both
        // or neither.
        if (Physics::tbIPhysicsBox* box =
                physics->FindBox(object->GetName() + L" PhysicsBox 0 " + std::to_wstring(j))) {
            Classify(box);
            out.bodies.push_back(box);
            out.boxes.push_back(box);
            out.sizes.push_back(box->GetSize());
        }
        if (Physics::tbIPhysicsCylinder* cylinder =
                physics->FindCylinder(object->GetName() + L" PhysicsCylinder 0 " + std::to_wstring(j))) {
            Classify(cylinder);
            out.bodies.push_back(cylinder);
            out.cylinders.push_back(cylinder);
            const auto size = cylinder->GetSize();
            // A cylinder's size is packed as radius in x and length in y, and PlaceCollisionSet
            // unpacks it the same way.
            out.sizes.push_back({size.radius, size.length, 0.0f});
        }
    }
    object->SetEnabled(0);
    // Boxes, cylinders, then meshes: this order sets the shared part index and must match the one
    // used when placing.
    if (tbIStaticMesh* boxes = FindMesh(name + L"BoxCollision01")) {
        CollectCollision(boxes, objectMesh, index, L" PhysicsBox 0 0", out.boxParts, out);
    }
    if (tbIStaticMesh* cylinders = FindMesh(name + L"CylCollision01")) {
        CollectCollision(cylinders, objectMesh, index, L" PhysicsCylinder 0 0", out.cylinderParts, out);
    }
    // Numbering starts at 1 and the search ends at the first missing name, so a gap at 03 would
    // hide 04.
    for (int k = 1; tbIStaticMesh* parts = FindMesh(MeshCollisionName(name, k)); ++k) {
        CollectCollision(parts, objectMesh, index, L" PhysicsMesh 0 0", out.meshParts, out);
    }
}

// Body sizes, element offsets and rest scales are computed from the recorded originals, not from
// their current values, so placing the set again does not compound those scales.
void PlaceCollisionSet(tbCollisionPartSet& set, const tbPlacement& placement) {
    const pm::Vec3& s = placement.scale;
    for (std::size_t i = 0; i < set.boxes.size() && i < set.sizes.size(); ++i) {
        set.boxes[i]->SetSize(Times(set.sizes[i], s));
    }
    for (std::size_t i = 0; i < set.cylinders.size(); ++i) {
        // Cylinder sizes are read after the box sizes: with 2 boxes, cylinder 0 takes entry 2.
        const std::size_t k = set.boxes.size() + i;
        if (k < set.sizes.size()) {
            set.cylinders[i]->SetSize(set.sizes[k].x * s.x, set.sizes[k].y * s.y);
        }
    }
    std::size_t k = 0;
    const std::size_t meshPartsFrom = set.boxParts.size() + set.cylinderParts.size();
    ForEachCollisionPart(set, [&](tbInstance& part) {
        // The index advances before the range check, so a part that is skipped still uses up its
        // number.
        const std::size_t at = k++;
        if (at >= set.offsets.size() || at >= set.rotations.size() || at >= set.scales.size()) {
            return;
        }
        pm::Vec3 rotation;
        pm::Vec3 position;
        tbGame::tbObjectiveInstance::PlacePart(set.rotations[at], set.offsets[at], placement, rotation,
                                               position);
        part.SetRestPosition(position);
        part.SetRestRotation(rotation);
        part.SetRestScale(Times(set.scales[at], s));
        tbElement* element = FirstElementOf(part);
        if (element != nullptr && at < set.elementOffsets.size()) {
            element->SetRestOffset(Times(set.elementOffsets[at], s));
        }
        Physics::tbIPhysics* body = at < set.partBodies.size() ? set.partBodies[at] : nullptr;
        // A cast of a null body gives null, so a part without a body passes both branches but
        // still moves.
        if (auto* box = dynamic_cast<Physics::tbIPhysicsBox*>(body)) {
            // A collision part's own scale serves as its body's size: a recorded (2, 1, 4) under a
            // placement scale of (1, 3, 1) gives a box of (2, 3, 4). Cylinders take x as radius
            // and y as length.
            box->SetSize(Times(set.scales[at], s));
        } else if (auto* cylinder = dynamic_cast<Physics::tbIPhysicsCylinder*>(body)) {
            cylinder->SetSize(set.scales[at].x * s.x, set.scales[at].y * s.y);
        }
        part.UpdateTransform();
        // A triangle mesh has no size of its own: its vertices are scaled.
        if (at >= meshPartsFrom && element != nullptr) {
            element->ScaleVertices(s.x, s.y, s.z);
            auto* triangles = dynamic_cast<Physics::tbIPhysicsMesh*>(body);
            // The vertices are scaled first, so the body receives the new ones. The empty check is
            // needed because front() on an empty container is undefined.
            if (triangles != nullptr && !element->GetVertexCopy().empty()) {
                triangles->SetVertices(&element->GetVertexCopy().front().x);
            }
        }
    });
}

// Gives the centre of part 0 in the first mesh group, or zero when the entity is null, is not a
// mesh, or has no group, data or part. A static group is read through its LOD 0 data, other groups
// through their own.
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

}  // namespace Tamber
