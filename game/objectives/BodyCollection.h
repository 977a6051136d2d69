#pragma once

#include <string>
#include <vector>

#include "platform/math/Types.h"

namespace Tamber {

class tbInstance;
class tbIStaticMesh;
namespace Physics {
class tbIPhysics;
class tbIPhysicsBox;
class tbIPhysicsCylinder;
}  // namespace Physics

// The bodies and parts one object instance gathers from its own elements
// and its collision sub-meshes: every body found, then the collision part
// set's eleven lists.
struct tbCollectedBodies {
    std::vector<Physics::tbIPhysics*> bodies;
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

}  // namespace Tamber
