#pragma once

#include <cstddef>

#include "platform/gfx/ShaderRegisters.h"
#include "platform/math/Types.h"

namespace Tamber::Mesh {

// The 84-byte vertex of skinned mesh data, as "Bones Vertex Shader" reads it:
// position with w = the instance slot (1 to 14, 0 for none), normal, texture
// coordinates, tangent (normal x binormal), binormal, three blend indices (as
// floats: palette entries counted from the element's palette base) and their
// three weights.
struct tbSkinnedVertex {
    platform::math::Vec4 position;
    platform::math::Vec3 normal;
    platform::math::Vec2 uv;
    platform::math::Vec3 tangent;
    platform::math::Vec3 binormal;
    platform::math::Vec3 blendIndices;
    platform::math::Vec3 blendWeights;
};
static_assert(sizeof(tbSkinnedVertex) == 84);
static_assert(offsetof(tbSkinnedVertex, normal) == 16 && offsetof(tbSkinnedVertex, uv) == 28 &&
              offsetof(tbSkinnedVertex, tangent) == 36 && offsetof(tbSkinnedVertex, binormal) == 48 &&
              offsetof(tbSkinnedVertex, blendIndices) == 60 && offsetof(tbSkinnedVertex, blendWeights) == 72);

// The bone palette of one batch: at most this many matrices, from vertex
// register kFirstBoneRegister on, four registers each.
inline constexpr int kBonePaletteSize = 25;
inline constexpr int kFirstBoneRegister = platform::gfx::registers::kBonePalette.first;
static_assert(platform::gfx::registers::kBonePalette.count == 4 * kBonePaletteSize);

}  // namespace Tamber::Mesh
