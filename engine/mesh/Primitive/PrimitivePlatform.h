#pragma once

#include "engine/mesh/Primitive/Primitive.h"

namespace Tamber::Mesh {

// The primitive on the graphics device, made by the "tbPrimitive" creator:
// builds one group per distinct material of the Desc's descriptions, makes
// the pass entries on the mesh manager's event manager and issues the
// batches.
class tbPrimitivePlatform : public tbPrimitive {
public:
    // The portable construction, then the groups and the pass entries. A
    // material the material manager does not know stops the construction at
    // that group: the earlier groups stay, and without pass entries the
    // primitive draws nothing.
    explicit tbPrimitivePlatform(const tbIParameters* desc);

    // The batch's matrices from c40 and one indexed triangle-list draw of
    // the batch. Returns 1.
    int DrawBatch(tbIPrimitiveMeshData* data) override;

private:
    // False when a group's material is missing.
    bool BuildGroups(const tbDescPrimitive& desc);
    void CreatePassEntries();
};

}  // namespace Tamber::Mesh
