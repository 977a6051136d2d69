#pragma once

#include <cstddef>

#include "platform/gfx/ShaderRegisters.h"
#include "platform/math/Types.h"

namespace Tamber::Mesh {

// The 60-byte vertex of static, loft and primitive mesh data, as the vertex
// shaders read it: position with w = the instance slot (1 to 14, 0 for none),
// face normal, texture coordinates, tangent (normal x binormal) and binormal
// (the texture-space v direction).
struct tbStaticMeshVertex {
    platform::math::Vec4 position;
    platform::math::Vec3 normal;
    platform::math::Vec2 uv;
    platform::math::Vec3 tangent;
    platform::math::Vec3 binormal;
};
static_assert(sizeof(tbStaticMeshVertex) == 60);
static_assert(offsetof(tbStaticMeshVertex, normal) == 16 && offsetof(tbStaticMeshVertex, uv) == 28 &&
              offsetof(tbStaticMeshVertex, tangent) == 36 && offsetof(tbStaticMeshVertex, binormal) == 48);

// Instance slots: a batch sets at most this many element matrices, from
// vertex register kFirstInstanceRegister on (c96 onward is taken by the
// view-to-light matrix).
inline constexpr int kBatchSlots = 14;
inline constexpr int kFirstInstanceRegister = platform::gfx::registers::kInstances.first;
static_assert(platform::gfx::registers::kInstances.count == 4 * kBatchSlots);
// 16-bit indices address this many vertices.
inline constexpr int kMaxIndexedVertices = 65536;

}  // namespace Tamber::Mesh
