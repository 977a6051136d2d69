#pragma once

#include "engine/mesh/StaticMesh/StaticMesh.h"

namespace Tamber::Mesh {

// The static mesh on the graphics device: builds its groups (materials,
// shadow shaders, one mesh data per level) and issues the batched draws.
class tbStaticMeshPlatform : public tbStaticMesh {
public:
    // The portable construction, then per group description in order: the
    // shadow shaders on Events::kShadowCasterPass, the material by name (a
    // missing material ends the building there: that group and the later ones
    // are not made, so the mesh never draws them), the material's handlers,
    // one mesh data per level named <mesh name><level index> MD, the group's
    // render-state and draw handlers; finally the four pass entries on the
    // mesh manager's event manager.
    explicit tbStaticMeshPlatform(const tbIParameters* desc);

    // c7 = (4, 0, 0, 1), or (4, A, B, C) of the first element when its C is
    // not 1; the batch's transposed world matrices from c40; one indexed
    // triangle-list draw of the batch's vertices and triangles. Returns 1.
    int DrawBatch(tbIStaticMeshData* data) override;

private:
    void BuildGroups(const tbIParameters* desc);
};

}  // namespace Tamber::Mesh
