#pragma once

#include "engine/mesh/Loft/Loft.h"

namespace Tamber::Mesh {

// The loft on the graphics device, made by the "tbLoft" creator: builds one
// group per distinct material of the Desc's descriptions and issues the
// batches.
class tbLoftPlatform : public tbLoft {
public:
    // The portable construction, then the groups. A path spline the spline
    // manager does not know leaves the loft without groups. A material the
    // material manager does not know is the fatal "Loft material not found:
    // <name>\n"; descriptions the sweep cannot build are fatal with a message
    // naming the loft and the description.
    explicit tbLoftPlatform(const tbIParameters* desc);

    // c3 = the first group's constant when its first value is not -1, the
    // batch's matrices from c40, and one indexed triangle-list draw of the
    // batch. Returns 1.
    int DrawBatch(tbILoftMeshData* data) override;

private:
    void BuildGroups(const tbDescLoft& desc);
};

}  // namespace Tamber::Mesh
