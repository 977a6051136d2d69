#pragma once

#include "platform/gfx/ShaderRegisters.h"
#include "platform/math/Types.h"

namespace Tamber::Mesh {

// The 56-byte billboard vertex of stream 0.
struct tbBillboardVertex {
    // Quad centre x, y, z; w the quad's wind slot, fmod(z x 0.5, 18).
    platform::math::Vec4 position;
    // 1, 1, 1, then the quad's constant slot: (copy x parts + part) mod 10.
    platform::math::Vec4 color;
    // u, v of the corner, 0, 1.
    platform::math::Vec4 texCoord;
    // The corner's offset from the centre in quad units (POSITION1).
    platform::math::Vec2 corner;
};
static_assert(sizeof(tbBillboardVertex) == 56);

// The 16-byte element of a scatter cell's colour stream (stream 1, COLOR1):
// the quad's height above its instance, then red, green and blue.
struct tbBillboardCellVertex {
    float height = 0.0f;
    float red = 1.0f;
    float green = 1.0f;
    float blue = 1.0f;
};
static_assert(sizeof(tbBillboardCellVertex) == 16);

// Constants shared by billboard data and billboards: the size of the
// per-batch constant arrays (c36, c46 and c56 onwards) and of the wind table
// (c78 onwards).
inline constexpr int kBillboardBatchSlots = 10;
inline constexpr int kWindSlots = 18;
inline constexpr int kWorldOffsetRegister = platform::gfx::registers::kWorldOffsets.first;
inline constexpr int kScalePoolRegister = platform::gfx::registers::kScalePool.first;
inline constexpr int kUVPoolRegister = platform::gfx::registers::kUVPool.first;
inline constexpr int kScreenScaleRegister = platform::gfx::registers::kScreenScale.first;
inline constexpr int kWindOffsetRegister = platform::gfx::registers::kWindOffsets.first;
static_assert(platform::gfx::registers::kWorldOffsets.count == kBillboardBatchSlots &&
              platform::gfx::registers::kScalePool.count == kBillboardBatchSlots &&
              platform::gfx::registers::kUVPool.count == kBillboardBatchSlots &&
              platform::gfx::registers::kWindOffsets.count == kWindSlots);

}  // namespace Tamber::Mesh
