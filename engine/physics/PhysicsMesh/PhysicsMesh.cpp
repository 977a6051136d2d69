/*
 * Makes a static body over a triangle mesh. The derived constructor builds the solid and lets a
 * refusal out as an exception, which the creator logs and turns into null.
 */
#include "engine/physics/PhysicsMesh/PhysicsMesh.h"

#include "engine/core/Node/RequireDesc.h"
#include "platform/os/Log.h"
#include "platform/os/Text.h"
#include "platform/physics/Solid.h"

namespace Tamber::Physics {

tbPhysicsMesh::tbPhysicsMesh(const tbIParameters* desc) : tbPhysics(desc) {
    // Checks the Desc's kind only; the unchecked cast in the derived constructor relies on it.
    RequireDesc<tbDescMesh>(desc, L"Physics constructor error");
}

int tbPhysicsMesh::SetVertices(const float* vertices) {
    // No count is passed, so the array must hold as many vertices as the mesh was made with.
    if (GetSolid() != nullptr && vertices != nullptr) {
        GetSolid()->SetMeshVertices(vertices);
    }
    return 1;
}

tbPhysicsMeshPlatform::tbPhysicsMeshPlatform(const tbIParameters* desc) : tbPhysicsMesh(desc) {
    const auto& mesh = static_cast<const tbDescMesh&>(*desc);
    AttachSolid(platform::physics::Solid::Mesh(CurrentSimulation(), platform::os::ToUtf8(GetName()),
                                               mesh.vertices, mesh.vertexCount, mesh.indices,
                                               mesh.indexCount));
}

std::unique_ptr<tbIProcess> tbPhysicsMeshCreator::Create(const tbIParameters& desc) {
    try {
        return std::make_unique<tbPhysicsMeshPlatform>(&desc);
    } catch (const platform::physics::MeshRefused& refused) {
        // The text is also the key, so a repeated identical refusal is logged once.
        platform::os::LogWarningOnce(refused.what(), refused.what());
        return nullptr;
    }
}

}  // namespace Tamber::Physics
