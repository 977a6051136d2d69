#include "engine/mesh/StaticMeshData/StaticMeshDataPlatform.h"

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

constexpr gfx::VertexElement kStaticVertexLayout[] = {
    {0, 0, gfx::DeclType::Float4, gfx::DeclUsage::Position, 0},
    {0, 16, gfx::DeclType::Float3, gfx::DeclUsage::Normal, 0},
    {0, 28, gfx::DeclType::Float2, gfx::DeclUsage::TexCoord, 0},
    {0, 36, gfx::DeclType::Float3, gfx::DeclUsage::Tangent, 0},
    {0, 48, gfx::DeclType::Float3, gfx::DeclUsage::Binormal, 0},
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

    pm::Matrix view = pm::Identity();
    pm::Matrix projection = pm::Identity();
    pm::Vec3 cameraPosition;
    if (const tbICamera* camera = Camera::tbCameraManager::GetInstance()->GetActiveCamera()) {
        view = camera->GetViewMatrix();
        projection = camera->GetProjectionMatrix();
        cameraPosition = camera->GetPosition();
    }
    const pm::Matrix worldView = pm::Multiply(pm::Identity(), view);
    SetMatrix(device, 8, pm::Multiply(worldView, projection));
    SetMatrix(device, 12, worldView);
    SetVector(device, 7, {4.0f, 0.0f, 0.0f, 0.0f}, false);
    SetVector(device, 6, {cameraPosition.x, cameraPosition.y, cameraPosition.z, 1.0f}, false);

    const RenderState::tbRenderStateManager* states = RenderState::tbRenderStateManager::GetInstance();
    SetVector(device, 0, states->GetAmbientColor(), true);
    SetVector(device, 1, states->GetLightColor(), true);
    SetVector(device, 2, states->GetFogColor(), true);
    SetVector(device, 3, {0.5f, 0.25f, 5.0f, 0.0f}, true);
    SetMatrix(device, 96, states->GetViewToLightMatrix());
    SetVector(device, 124, {}, false);
    SetVector(device, 4,
              {GetShaderOptionX() == 1 ? 1.0f : 0.0f, GetShaderOptionY() == 1 ? 1.0f : 0.0f, 0.0f, 0.0f},
              true);
    SetVector(device, 20, {16.0f, 32.0f, 128.0f, 0.0f}, false);
    return 1;
}

}  // namespace Tamber::Mesh
