#pragma once

#include <string>
#include <vector>

#include "platform/math/Types.h"

namespace Tamber {

class tbIEntity;
class tbInstance;
class tbIStaticMesh;
struct tbPlacement;
namespace Physics {
class tbIPhysics;
class tbIPhysicsBox;
class tbIPhysicsCylinder;
}  // namespace Physics

// A collision part set: loose bodies with their sizes (boxes, then
// cylinders; a cylinder keeps its radius in x and its length in y), then the
// parts carried by box, cylinder and mesh bodies, each with its body,
// offset, rotation, scale and first element's offset at placement scale 1
// (those five lists run over boxParts, cylinderParts and meshParts in that
// order). The physics objects and every part of a ride keep one.
struct tbCollisionPartSet {
    std::vector<Physics::tbIPhysicsBox*> boxes;
    std::vector<Physics::tbIPhysicsCylinder*> cylinders;
    std::vector<platform::math::Vec3> sizes;
    std::vector<tbInstance*> boxParts;
    std::vector<tbInstance*> cylinderParts;
    std::vector<tbInstance*> meshParts;
    std::vector<Physics::tbIPhysics*> partBodies;
    std::vector<platform::math::Vec3> offsets;
    std::vector<platform::math::Vec3> rotations;
    std::vector<platform::math::Vec3> scales;
    std::vector<platform::math::Vec3> elementOffsets;
};

// What one object instance gathers: every body found, and its part set.
struct tbCollectedBodies : tbCollisionPartSet {
    std::vector<Physics::tbIPhysics*> bodies;
};

// Gathers what instance `index` of `objectMesh` (the mesh named `name`)
// carries: its own boxes and cylinders by element, then the instance is
// disabled, then its share of the box, cylinder and numbered mesh collision
// sub-meshes of `name`, each collision instance disabled and moved to rest
// at the origin. Every body found gets category bits 3 and collide bits 4;
// missing bodies are skipped. A collision instance whose first element is
// turned or scaled is the fatal "Euler error" or "Sclae error". The bodies
// are left enabled.
void CollectObjectBodies(const std::wstring& name, tbIStaticMesh* objectMesh, int index,
                         tbCollectedBodies& out);

// Every part of the set's three part lists, in their order.
template <typename Action>
void ForEachCollisionPart(const tbCollisionPartSet& set, Action action) {
    for (const std::vector<tbInstance*>* list : {&set.boxParts, &set.cylinderParts, &set.meshParts}) {
        for (tbInstance* part : *list) {
            action(*part);
        }
    }
}

// Stands the set on `placement`: the loose bodies sized by its scale S, then
// every part at rest at its offset turned and moved with the placement, its
// scale, first element's offset and body's size times S; a mesh part's
// body takes the part's collision vertices scaled by S. Entries missing
// from the recorded lists leave their part as it is.
void PlaceCollisionSet(tbCollisionPartSet& set, const tbPlacement& placement);

// The centre of part 0 of the entity's first group at level of detail 0;
// zero for an entity that is no mesh or has no parts.
platform::math::Vec3 PartZeroCentre(const tbIEntity* entity);

}  // namespace Tamber
