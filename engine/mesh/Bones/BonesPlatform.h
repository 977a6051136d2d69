#pragma once

#include "engine/mesh/Bones/Bones.h"

namespace Tamber::Mesh {

// The skinned mesh on the graphics device, made by the "tbBones" creator.
class tbBonesPlatform : public tbBones {
public:
    // The portable construction, then the groups: per group description the
    // shadow shaders "Bones Shadow Vertex Shader" and "Shadow Pixel Shader" on
    // Events::kShadowCasterPass, the material (a missing one stops the
    // building: the mesh then has no later groups and no pass entries, and
    // never draws), one mesh data per level ("<name><level> MD"), the group
    // state and render-state handlers on Events::kRender and
    // Events::kShadowCasterPass and RegisterRenderEvents; then the five pass
    // entries on the mesh manager's event manager.
    explicit tbBonesPlatform(const tbIParameters* desc);

    // c7 = (4, 0, 0, 1), or (4, x, y, w) of the batch's first element's
    // parameters when their w is not 1; the batch's transposed world
    // matrices from c40 + 4 x its first slot, its palette bases from
    // kFirstPaletteBaseRegister + its first slot, its palette from c126; then
    // one indexed triangle-list draw. Returns 1.
    int DrawBatch(tbIBonesMeshData* data) override;

private:
    void BuildGroups(const tbIParameters* desc);
};

}  // namespace Tamber::Mesh
