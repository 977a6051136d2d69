#pragma once

#include "engine/mesh/Mesh/IMeshData.h"

namespace Tamber {

// The generated geometry of billboards: one part, "NA", made of a
// camera-facing quad per copy (GetBatchCopies() copies for batched drawing),
// or, in the ground-cover scatter, of quads strewn over a grid of cells.
// The quads carry corner offsets only: where a quad stands, how large it is
// and which texture part it shows come from the constants its billboard
// uploads per batch. Main thread only.
class tbIBillboardMeshData : public tbIMeshData {
public:
    // Generates the quads and their buffers; the portable class does nothing.
    // Returns 1, or 0 when the device refused the buffers (the data then
    // reports itself not drawable).
    virtual int Build(int value) = 0;
};

}  // namespace Tamber
