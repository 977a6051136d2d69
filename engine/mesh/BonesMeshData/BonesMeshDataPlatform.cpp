#include "engine/mesh/BonesMeshData/BonesMeshDataPlatform.h"

#include <cstring>

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/mesh/MeshData/MeshDevice.h"
#include "engine/renderstate/RenderStateManager/RenderStateManager.h"
#include "platform/gfx/Device.h"
#include "platform/math/Math.h"

namespace Tamber::Mesh {

namespace gfx = platform::gfx;
namespace pm = platform::math;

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

void SetMatrix(gfx::Device& device, int first, const pm::Matrix& matrix) {
    const pm::Matrix transposed = pm::Transpose(matrix);
    device.SetVertexShaderConstants(first, &transposed.m[0][0], 4);
}

void SetVector(gfx::Device& device, int reg, const pm::Vec4& value, bool pixel) {
    const float values[4] = {value.x, value.y, value.z, value.w};
    if (pixel) {
        device.SetPixelShaderConstants(reg, values, 1);
    } else {
        device.SetVertexShaderConstants(reg, values, 1);
    }
}

}  // namespace

void SetMeshDrawConstants(gfx::Device& device, int shaderOptionX, int shaderOptionY) {
    pm::Matrix view = pm::Identity();
    pm::Matrix projection = pm::Identity();
    pm::Vec3 cameraPosition;
    if (const tbICamera* camera = Camera::tbCameraManager::GetInstance()->GetActiveCamera()) {
        view = camera->GetViewMatrix();
        projection = camera->GetProjectionMatrix();
        cameraPosition = camera->GetPosition();
    }
    SetMatrix(device, 8, pm::Multiply(view, projection));
    SetMatrix(device, 12, view);
    SetVector(device, 7, {4.0f, 0.0f, 0.0f, 0.0f}, false);
    SetVector(device, 6, {cameraPosition.x, cameraPosition.y, cameraPosition.z, 1.0f}, false);
    const RenderState::tbRenderStateManager* states = RenderState::tbRenderStateManager::GetInstance();
    SetVector(device, 0, states->GetAmbientColor(), true);
    SetVector(device, 1, states->GetLightColor(), true);
    SetVector(device, 2, states->GetFogColor(), true);
    SetVector(device, 3, {0.5f, 0.25f, 5.0f, 0.0f}, true);
    SetMatrix(device, 96, states->GetViewToLightMatrix());
    SetVector(device, 124, {}, false);
    SetVector(device, 4, {shaderOptionX == 1 ? 1.0f : 0.0f, shaderOptionY == 1 ? 1.0f : 0.0f, 0.0f, 0.0f},
              true);
    SetVector(device, 20, {16.0f, 32.0f, 128.0f, 0.0f}, false);
}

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
    SetMeshDrawConstants(device, GetShaderOptionX(), GetShaderOptionY());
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
