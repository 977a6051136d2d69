#include "engine/mesh/StaticMeshData/StaticMeshDataPlatform.h"

#include <cstring>

#include "engine/mesh/MeshData/MeshDevice.h"
#include "engine/mesh/MeshData/MeshShaderConstants.h"
#include "platform/gfx/Device.h"
#include "platform/math/Math.h"

namespace Tamber::Mesh {

namespace gfx = platform::gfx;
namespace pm = platform::math;

namespace {

constexpr gfx::VertexElement kStaticVertexLayout[] = {
    {0, 0, gfx::DeclType::Float4, gfx::DeclUsage::Position, 0},
    {0, 16, gfx::DeclType::Float3, gfx::DeclUsage::Normal, 0},
    {0, 28, gfx::DeclType::Float2, gfx::DeclUsage::TexCoord, 0},
    {0, 36, gfx::DeclType::Float3, gfx::DeclUsage::Tangent, 0},
    {0, 48, gfx::DeclType::Float3, gfx::DeclUsage::Binormal, 0},
};

}  // namespace

tbStaticMeshDataPlatform::tbStaticMeshDataPlatform(const tbIParameters* desc) : tbStaticMeshData(desc) {
    Load(0);
}

tbStaticMeshDataPlatform::~tbStaticMeshDataPlatform() {
    ReleaseResources();
}

void tbStaticMeshDataPlatform::ReleaseResources() {
    m_Declaration.reset();
    m_IndexBuffer.reset();
    m_VertexBuffer.reset();
}

bool tbStaticMeshDataPlatform::CreateBuffers(std::span<const tbStaticMeshVertex> vertices,
                                             std::span<const std::uint16_t> indices) {
    gfx::Device& device = RequireDevice();
    ReleaseResources();
    if (vertices.empty() || indices.empty()) {
        return false;
    }
    auto vertexBuffer = device.CreateVertexBuffer(vertices.size_bytes(), gfx::BufferUsage::Static);
    auto indexBuffer =
        device.CreateIndexBuffer(indices.size_bytes(), gfx::IndexFormat::Index16, gfx::BufferUsage::Static);
    auto declaration = device.CreateVertexDeclaration(kStaticVertexLayout);
    if (vertexBuffer == nullptr || indexBuffer == nullptr || declaration == nullptr) {
        return false;
    }
    void* vertexBits = vertexBuffer->Lock();
    void* indexBits = indexBuffer->Lock();
    if (vertexBits == nullptr || indexBits == nullptr) {
        return false;
    }
    // The buffers take the device's own memory layout of the vertex record.
    std::memcpy(vertexBits, vertices.data(), vertices.size_bytes());
    std::memcpy(indexBits, indices.data(), indices.size_bytes());
    vertexBuffer->Unlock();
    indexBuffer->Unlock();
    m_VertexBuffer = std::move(vertexBuffer);
    m_IndexBuffer = std::move(indexBuffer);
    m_Declaration = std::move(declaration);
    return true;
}

int tbStaticMeshDataPlatform::Render(std::uintptr_t) {
    gfx::Device& device = RequireDevice();
    device.SetVertexDeclaration(m_Declaration.get());
    device.SetStreamSource(0, m_VertexBuffer.get(), 0, sizeof(tbStaticMeshVertex));
    device.SetStreamSource(1, nullptr, 0, 0);
    device.SetIndices(m_IndexBuffer.get());

    const tbCameraFrame camera = ActiveCameraFrame();
    SetMeshDrawConstants(device, pm::Multiply(pm::Identity(), camera.view), camera, GetShaderOptionX(),
                         GetShaderOptionY());
    return 1;
}

}  // namespace Tamber::Mesh
