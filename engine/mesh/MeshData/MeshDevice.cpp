/*
 * Gets the graphics device for the mesh code, binds a single vertex stream and makes static
 * buffers. Buffers take two steps: CreateStaticBuffers sizes them, then FillStaticBuffers copies
 * into them and needs an index buffer that was really made.
 */
#include "engine/mesh/MeshData/MeshDevice.h"

#include <cstring>

#include "engine/core/Helpers/FatalError.h"
#include "engine/core/Root/ITamberPlatform.h"
#include "platform/gfx/Device.h"

namespace Tamber::Mesh {

platform::gfx::Device& RequireDevice() {
    platform::gfx::Device* device = ITamberPlatform::GetInstance()->GetDevice();
    if (device == nullptr) {
        ShowFatalError(L"d3dDevice not initialized - Please call TamberInitDirectX");
    }
    return *device;
}

void BindMeshStreams(platform::gfx::Device& device, platform::gfx::VertexDeclaration* declaration,
                     platform::gfx::VertexBuffer* vertices, std::uint32_t stride) {
    device.SetVertexDeclaration(declaration);
    device.SetStreamSource(0, vertices, 0, stride);
    // Unbinds what an earlier draw may have left on stream 1.
    device.SetStreamSource(1, nullptr, 0, 0);
}

tbStaticBuffers CreateStaticBuffers(platform::gfx::Device& device, std::size_t vertexBytes,
                                    std::size_t indexBytes) {
    namespace gfx = platform::gfx;
    tbStaticBuffers buffers;
    if (vertexBytes != 0) {
        buffers.vertices = device.CreateVertexBuffer(vertexBytes, gfx::BufferUsage::Static);
    }
    // The size is in bytes, not indices: 100 triangles have 300 indices and need 600 bytes.
    buffers.indices =
        device.CreateIndexBuffer(indexBytes, gfx::IndexFormat::Index16, gfx::BufferUsage::Static);
    return buffers;
}

bool FillStaticBuffers(tbStaticBuffers& buffers, std::span<const std::byte> vertices,
                       std::span<const std::uint16_t> indices) {
    void* vertexBits = buffers.vertices != nullptr ? buffers.vertices->Lock() : nullptr;
    void* indexBits = buffers.indices->Lock();
    // Without a vertex buffer a null vertexBits is expected, so only the index lock decides then.
    if ((buffers.vertices != nullptr && vertexBits == nullptr) || indexBits == nullptr) {
        return false;
    }
    if (vertexBits != nullptr) {
        // The length comes from the span, so it must not exceed the size the buffer was made with.
        std::memcpy(vertexBits, vertices.data(), vertices.size_bytes());
        buffers.vertices->Unlock();
    }
    std::memcpy(indexBits, indices.data(), indices.size_bytes());
    buffers.indices->Unlock();
    return true;
}

}  // namespace Tamber::Mesh
