/*
 * Keeps a vertex buffer per scatter cell in a list indexed by cell number. Write grows the list
 * and fills or drops a cell's buffer; Bind finds it through Get and leaves stream 0 as it was when
 * there is none.
 */
#include "engine/mesh/MeshData/ScatterCellBuffers.h"

#include <cstring>

#include "engine/mesh/MeshData/MeshDevice.h"
#include "platform/gfx/Device.h"

namespace Tamber::Mesh {

namespace gfx = platform::gfx;

bool tbScatterCellBuffers::Write(int cell, std::span<const std::byte> vertices) {
    if (cell < 0) {
        return false;
    }
    // Writing cell 5 into an empty list makes six slots, with 0 to 4 null until they are written.
    if (static_cast<std::size_t>(cell) >= m_Buffers.size()) {
        m_Buffers.resize(static_cast<std::size_t>(cell) + 1);
    }
    std::unique_ptr<gfx::VertexBuffer>& buffer = m_Buffers[static_cast<std::size_t>(cell)];
    if (vertices.empty()) {
        buffer.reset();
        return true;
    }
    // The size must match exactly, so fewer vertices also bring a new buffer.
    if (buffer == nullptr || buffer->ByteSize() != vertices.size_bytes()) {
        buffer = RequireDevice().CreateVertexBuffer(vertices.size_bytes(), gfx::BufferUsage::Static);
    }
    void* bits = buffer != nullptr ? buffer->Lock() : nullptr;
    if (bits == nullptr) {
        // Dropping the buffer keeps Bind from using vertices of an earlier write.
        buffer.reset();
        return false;
    }
    std::memcpy(bits, vertices.data(), vertices.size_bytes());
    buffer->Unlock();
    return true;
}

void tbScatterCellBuffers::Bind(int cell, std::uint32_t stride) const {
    gfx::VertexBuffer* buffer = Get(cell);
    if (buffer == nullptr) {
        return;
    }
    RequireDevice().SetStreamSource(0, buffer, 0, stride);
}

gfx::VertexBuffer* tbScatterCellBuffers::Get(int cell) const {
    if (cell < 0 || cell >= static_cast<int>(m_Buffers.size())) {
        return nullptr;
    }
    return m_Buffers[static_cast<std::size_t>(cell)].get();
}

}  // namespace Tamber::Mesh
