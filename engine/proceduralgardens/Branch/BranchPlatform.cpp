#include "engine/proceduralgardens/Branch/BranchPlatform.h"

#include "engine/mesh/MeshData/MeshDevice.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/ShaderRegisters.h"

namespace Tamber::ProceduralGardens {

tbBranchPlatform::tbBranchPlatform(const tbIParameters* desc) : tbBranch(desc) {
    // Here rather than in the portable constructor: the imposter draws the
    // tree, which needs DrawBatch.
    Build();
}

int tbBranchPlatform::DrawBatch(const tbTreeBatch& batch) {
    platform::gfx::Device& device = Mesh::RequireDevice();
    device.SetVertexShaderConstants(platform::gfx::registers::kInstances.first, &batch.matrices[0].m[0][0],
                                    4 * batch.slots);
    device.DrawIndexedPrimitive(platform::gfx::PrimitiveType::TriangleList, 0, batch.minVertex,
                                batch.vertices, batch.startIndex, batch.triangles);
    return 1;
}

}  // namespace Tamber::ProceduralGardens
