#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/gfx/Resources.h"

namespace platform::gfx {
class Device;
}

namespace Tamber::Mesh {

// The root's graphics device. Without one the mesh classes cannot go on: the
// fatal "d3dDevice not initialized - Please call TamberInitDirectX".
platform::gfx::Device& RequireDevice();

// Sets `declaration`, stream 0 from `vertices` with `stride` bytes a vertex
// and no stream 1.
void BindMeshStreams(platform::gfx::Device& device, platform::gfx::VertexDeclaration* declaration,
                     platform::gfx::VertexBuffer* vertices, std::uint32_t stride);

// A static vertex buffer and a static 16-bit index buffer; either is null
// when the device refused it.
struct tbStaticBuffers {
    std::unique_ptr<platform::gfx::VertexBuffer> vertices;
    std::unique_ptr<platform::gfx::IndexBuffer> indices;
};

// Makes the buffers of `vertexBytes` and `indexBytes` bytes, vertex buffer
// first; no vertex bytes make no vertex buffer (the scatter keeps its
// vertices in its cells).
tbStaticBuffers CreateStaticBuffers(platform::gfx::Device& device, std::size_t vertexBytes,
                                    std::size_t indexBytes);

// Copies `vertices` (the device's own memory layout of the vertex record) and
// `indices` into `buffers`, both locked first (the vertex buffer only when
// there is one); false when a lock gave no memory, the buffers then being
// left as they are.
bool FillStaticBuffers(tbStaticBuffers& buffers, std::span<const std::byte> vertices,
                       std::span<const std::uint16_t> indices);

}  // namespace Tamber::Mesh
