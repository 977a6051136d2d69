#include "engine/mesh/BonesMeshData/BonesMeshDataPlatform.h"

#include <cstring>

#include "engine/mesh/MeshData/MeshDevice.h"
#include "engine/mesh/MeshData/MeshShaderConstants.h"
#include "platform/gfx/Device.h"

namespace Tamber::Mesh {

namespace gfx = platform::gfx;

namespace {

constexpr gfx::VertexElement kSkinLayout[] = {
    {0, 0, gfx::DeclType::Float4, gfx::DeclUsage::Position, 0},
    {0, 16, gfx::DeclType::Float3, gfx::DeclUsage::Normal, 0},
    {0, 28, gfx::DeclType::Float2, gfx::DeclUsage::TexCoord, 0},
    {0, 36, gfx::DeclType::Float3, gfx::DeclUsage::Tangent, 0},
    {0, 48, gfx::DeclType::Float3, gfx::DeclUsage::Binormal, 0},
    {0, 60, gfx::DeclType::Float3, gfx::DeclUsage::BlendIndices, 0},
    {0, 72, gfx::DeclType::Float3, gfx::DeclUsage::BlendWeight, 0},
};

constexpr gfx::VertexElement kSkinColourLayout[] = {
    {0, 0, gfx::DeclType::Float4, gfx::DeclUsage::Position, 0},
    {0, 16, gfx::DeclType::Float3, gfx::DeclUsage::Normal, 0},
    {0, 28, gfx::DeclType::Float2, gfx::DeclUsage::TexCoord, 0},
    {0, 36, gfx::DeclType::Float3, gfx::DeclUsage::Tangent, 0},
    {0, 48, gfx::DeclType::Float3, gfx::DeclUsage::Binormal, 0},
    {0, 60, gfx::DeclType::Float3, gfx::DeclUsage::BlendIndices, 0},
    {0, 72, gfx::DeclType::Float3, gfx::DeclUsage::BlendWeight, 0},
    {1, 0, gfx::DeclType::Float4, gfx::DeclUsage::Color, 0},
};

}  // namespace

tbBonesMeshDataPlatform::tbBonesMeshDataPlatform(const tbIParameters* desc) : tbBonesMeshData(desc) {
    Load(0);
}

tbBonesMeshDataPlatform::~tbBonesMeshDataPlatform() {
    ReleaseDeviceObjects();
}

int tbBonesMeshDataPlatform::ReleaseDeviceObjects() {
    m_SkinColourDeclaration.reset();
    m_SkinDeclaration.reset();
    m_IndexBuffer.reset();
    m_VertexBuffer.reset();
    return 1;
}

bool tbBonesMeshDataPlatform::CreateBuffers(std::span<const tbSkinnedVertex> vertices,
                                            std::span<const std::uint16_t> indices) {
    gfx::Device& device = RequireDevice();
    ReleaseDeviceObjects();
    if (vertices.empty() || indices.empty()) {
        return false;
    }
    auto vertexBuffer = device.CreateVertexBuffer(vertices.size_bytes(), gfx::BufferUsage::Static);
    auto indexBuffer =
        device.CreateIndexBuffer(indices.size_bytes(), gfx::IndexFormat::Index16, gfx::BufferUsage::Static);
    auto skin = device.CreateVertexDeclaration(kSkinLayout);
    auto skinColour = device.CreateVertexDeclaration(kSkinColourLayout);
    if (vertexBuffer == nullptr || indexBuffer == nullptr || skin == nullptr || skinColour == nullptr) {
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
    m_SkinDeclaration = std::move(skin);
    m_SkinColourDeclaration = std::move(skinColour);
    return true;
}

int tbBonesMeshDataPlatform::Render(std::uintptr_t) {
    gfx::Device& device = RequireDevice();
    device.SetVertexDeclaration(m_SkinDeclaration.get());
    device.SetStreamSource(0, m_VertexBuffer.get(), 0, sizeof(tbSkinnedVertex));
    device.SetStreamSource(1, nullptr, 0, 0);
    device.SetIndices(m_IndexBuffer.get());
    const tbCameraFrame camera = ActiveCameraFrame();
    SetMeshDrawConstants(device, camera.view, camera, GetShaderOptionX(), GetShaderOptionY());
    return 1;
}

int tbBonesMeshDataPlatform::RegisterEvents(tbIEventManager* eventManager) {
    for (std::uint32_t mask : {4u, 1024u}) {
        eventManager->AddEvent(mask, MakeDelegate(this, &tbBonesMeshDataPlatform::Render),
                               static_cast<tbProcess*>(this), 0, kForever, 0.0f, kAppend, 1);
    }
    return 1;
}

}  // namespace Tamber::Mesh
