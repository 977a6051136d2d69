#pragma once

#include "engine/mesh/Billboard/Billboard.h"

namespace Tamber::Mesh {

// The billboard on the graphics device: builds its group and issues the
// batched draws.
class tbBillboardPlatform : public tbBillboard {
public:
    // The portable construction, then the building step: the material by name
    // (none: the billboard keeps no group and never draws), its handlers, the
    // billboard data "<name> MD" and its handlers, the render states,
    // ApplyStates and DrawGroup(0) on the billboard's own event
    // Events::kRender, and the pass entry on the mesh manager's event manager
    // (not active).
    explicit tbBillboardPlatform(const tbIParameters* desc);

    // The batch's world offsets from c36, scales from c46 and texture
    // values from c56; one indexed triangle-list draw of the batch's quads,
    // or, in the scatter, one per cell that `instance` has colours for (an
    // instance without them draws nothing). Returns 1.
    int DrawBatch(tbIBillboardMeshData* data, tbInstance* instance) override;

private:
    void BuildGroup(const tbDescBillboard& desc);
};

}  // namespace Tamber::Mesh
