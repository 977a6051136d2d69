/*
 * Draws one batch of pictures by copying the positions, scales and texture entries that Batch()
 * returns into vertex shader registers, then issuing a single indexed draw.
 */
#include "engine/gui/Picture/PicturePlatform.h"

#include "engine/mesh/MeshData/MeshDevice.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/ShaderRegisters.h"

namespace Tamber::GUI {

namespace registers = platform::gfx::registers;

int tbPicturePlatform::DrawBatch(tbIMeshData*, tbInstance*) {
    platform::gfx::Device& device = Mesh::RequireDevice();
    const tbBatch& batch = Batch();
    // The three pools start ten registers apart (36, 46, 56), so batch.count must not exceed ten:
    // an eleventh position would land in c46, the first scale's register.
    device.SetVertexShaderConstants(registers::kWorldOffsets.first, &batch.positions[0].x, batch.count);
    device.SetVertexShaderConstants(registers::kScalePool.first, &batch.scales[0].x, batch.count);
    device.SetVertexShaderConstants(registers::kUVPool.first, &batch.textures[0].x, batch.count);
    device.DrawIndexedPrimitive(platform::gfx::PrimitiveType::TriangleList, 0, batch.minVertex,
                                batch.vertices, batch.startIndex, batch.triangles);
    return 1;
}

}  // namespace Tamber::GUI
