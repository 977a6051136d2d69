#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/gfx/Resources.h"

namespace Tamber::Mesh {

// The vertex buffers of the cells of a ground-cover scatter, one per cell
// (owned), on the root's graphics device.
class tbScatterCellBuffers {
public:
    // Puts `vertices` (the device's own memory layout of the vertex record)
    // into the buffer of `cell`: the existing one when it has that size,
    // else a new static one. No vertices leave the cell without a buffer.
    // False when the device gave no buffer or no memory to write.
    bool Write(int cell, std::span<const std::byte> vertices);
    // Binds the buffer of `cell` as stream 0 with `stride` bytes a vertex; a
    // cell without one binds nothing.
    void Bind(int cell, std::uint32_t stride) const;
    // The buffer of `cell`, or null.
    platform::gfx::VertexBuffer* Get(int cell) const;
    void Clear() { m_Buffers.clear(); }

private:
    std::vector<std::unique_ptr<platform::gfx::VertexBuffer>> m_Buffers;
};

}  // namespace Tamber::Mesh
