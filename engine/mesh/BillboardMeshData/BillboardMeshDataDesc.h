#pragma once

#include <string>
#include <utility>

#include "engine/core/Parameters/IParameters.h"

namespace Tamber {

struct tbProjectModel;

// Asks for a "tbBillboardMeshData": its name, the screen-space flag (1: the
// quads are placed in back-buffer pixels, as the GUI's pictures draw them; a
// billboard always passes 0) and the scene model (may be null; not owned, it
// must outlive the mesh data).
struct tbDescBillboardMeshData : tbDesc<tbDescBillboardMeshData> {
    tbDescBillboardMeshData() = default;
    tbDescBillboardMeshData(std::wstring name, int screenSpace, const tbProjectModel* model)
        : tbDesc(std::move(name)), screenSpace(screenSpace), model(model) {}

    int screenSpace = 0;
    const tbProjectModel* model = nullptr;
};

}  // namespace Tamber
