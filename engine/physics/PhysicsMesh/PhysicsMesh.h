#pragma once

#include <memory>

#include "engine/core/Process/Creator.h"
#include "engine/physics/Physics/Physics.h"

namespace Tamber::Physics {

// A static triangle-mesh body, whatever its Desc's dynamic flag says; its
// arrays come from a tbDescMesh.
class tbPhysicsMesh : public tbIPhysicsMesh, public tbPhysics {
public:
    // A null Desc, or one of another kind, is the fatal "Physics constructor error".
    explicit tbPhysicsMesh(const tbIParameters* desc);

    int SetVertices(const float* vertices) override;
};

// The mesh as the creator makes it: its solid in the physics manager's
// simulation, over copies of the Desc's arrays (which already are in the
// simulation's axis order). Throws platform::physics::MeshRefused, naming
// the body, when the arrays do not make a mesh.
class tbPhysicsMeshPlatform : public tbPhysicsMesh {
public:
    explicit tbPhysicsMeshPlatform(const tbIParameters* desc);
};

// "tbPhysicsMesh": a refused mesh is logged with its fault and not made, so
// no geometry of it joins the space.
class tbPhysicsMeshCreator : public tbICreator<tbIProcess> {
public:
    std::unique_ptr<tbIProcess> Create(const tbIParameters& desc) override;
};

}  // namespace Tamber::Physics
