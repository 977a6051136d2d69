/*
 * Holds leaf quads on the graphics device in two streams: one repeats each cluster's data over its
 * four vertices, the other has what differs per corner. Build runs AssembleCopies, which calls
 * back into the buffer overrides here and fills the corner stream, then WritePositions fills the
 * cluster stream. Both streams and the indices follow part order and then cluster order, so they
 * must be changed together. Render binds them and hands the shader the camera axes it needs to
 * turn the quads.
 */
#include "engine/proceduralgardens/MeshDataLeaf/MeshDataLeafPlatform.h"

#include <array>

#include "engine/core/EventManager/Delegate.h"
#include "engine/core/Root/Tamber.h"
#include "engine/mesh/MeshData/MeshDevice.h"
#include "engine/mesh/MeshData/MeshShaderConstants.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/ShaderRegisters.h"

namespace Tamber::ProceduralGardens {
namespace {

namespace gfx = platform::gfx;
namespace pm = platform::math;
namespace reg = gfx::registers;

// Eight floats per vertex in WritePositions and six in AssembleCopies, at four bytes each; kLayout
// describes the same sizes.
constexpr std::uint32_t kPositionStride = 32;
constexpr std::uint32_t kCornerStride = 24;

// The corner offset goes in TEXCOORD1: the shader contract gives no
// attribute to a third POSITION.
constexpr gfx::VertexElement kLayout[] = {
    {0, 0, gfx::DeclType::Float4, gfx::DeclUsage::Position, 0},
    {0, 16, gfx::DeclType::Float4, gfx::DeclUsage::Position, 1},
    {1, 0, gfx::DeclType::Float4, gfx::DeclUsage::TexCoord, 0},
    {1, 16, gfx::DeclType::Float2, gfx::DeclUsage::TexCoord, 1},
};

}  // namespace

// Called here because the overridden buffer hooks are not reachable through virtual calls from the
// base constructor.
tbMeshDataLeafPlatform::tbMeshDataLeafPlatform(const tbIParameters* desc) : tbMeshDataLeaf(desc) {
    Build(0);
}

tbMeshDataLeafPlatform::~tbMeshDataLeafPlatform() {
    m_Declaration.reset();
    m_Indices.reset();
    m_Positions.reset();
    m_Corners.reset();
}

int tbMeshDataLeafPlatform::Build(int) {
    Mesh::RequireDevice();
    // Creates m_Positions on the way, so WritePositions has to come after it.
    AssembleCopies();
    m_Declaration = Mesh::RequireDevice().CreateVertexDeclaration(kLayout);
    WritePositions();
    return 1;
}

// AssembleCopies calls this once the totals are known. A refused buffer simply ends the method,
// and the vertex streams are still made.
void tbMeshDataLeafPlatform::CreateIndexBuffer() {
    const std::size_t count = static_cast<std::size_t>(GetTotalTriangleCount()) * 3;
    m_Indices = Mesh::RequireDevice().CreateIndexBuffer(count * sizeof(std::uint32_t),
                                                        gfx::IndexFormat::Index32, gfx::BufferUsage::Static);
    auto* out = m_Indices != nullptr ? static_cast<std::uint32_t*>(m_Indices->Lock()) : nullptr;
    if (out == nullptr) {
        return;
    }
    // Runs on across parts without restarting, because the vertices of all parts lie in one
    // buffer.
    std::uint32_t cluster = 0;
    for (int i = 0; i < GetPartCount(); ++i) {
        for (int k = 0; k < GetPart(i).clusterCount; ++k, ++cluster) {
            // Cluster 2 starts at vertex 8 and gives the triangles 8, 9, 10 and 8, 10, 11, which
            // share the diagonal from the first corner to the third.
            const std::uint32_t v = 4 * cluster;
            for (const std::uint32_t index : {v, v + 1, v + 2, v, v + 2, v + 3}) {
                *out++ = index;
            }
        }
    }
    m_Indices->Unlock();
}

// The corner stream is returned locked for AssembleCopies to fill, and UnlockAttributes ends that.
// The position stream is locked separately by WritePositions.
float* tbMeshDataLeafPlatform::CreateVertexBuffers() {
    gfx::Device& device = Mesh::RequireDevice();
    const auto vertices = static_cast<std::size_t>(GetTotalVertexCount());
    m_Positions = device.CreateVertexBuffer(vertices * kPositionStride, gfx::BufferUsage::Dynamic);
    m_Corners = device.CreateVertexBuffer(vertices * kCornerStride, gfx::BufferUsage::Dynamic);
    return m_Corners != nullptr ? static_cast<float*>(m_Corners->Lock()) : nullptr;
}

void tbMeshDataLeafPlatform::UnlockAttributes() {
    if (m_Corners != nullptr) {
        m_Corners->Unlock();
    }
}

// Reads the clusters' values as they are now, so a later call picks up movement. The clusters must
// still be alive, and each list must hold at least clusterCount entries, as that count was taken
// at construction.
void tbMeshDataLeafPlatform::WritePositions() {
    auto* out = m_Positions != nullptr ? static_cast<float*>(m_Positions->Lock()) : nullptr;
    if (out == nullptr) {
        return;
    }
    for (int i = 0; i < GetPartCount(); ++i) {
        const tbPart& part = GetPart(i);
        for (int k = 0; k < part.clusterCount; ++k) {
            const tbLeafCluster& cluster = (*part.clusters)[static_cast<std::size_t>(k)];
            const float vertex[] = {cluster.position.x,  cluster.position.y, cluster.position.z,       0.0f,
                                    cluster.heightScale, cluster.distance,   cluster.relativePosition, 1.0f};
            // The same eight floats go to all four vertices; the corners only separate through the
            // offset in the other stream.
            for (int corner = 0; corner < 4; ++corner) {
                out = std::copy(std::begin(vertex), std::end(vertex), out);
            }
        }
    }
    m_Positions->Unlock();
}

int tbMeshDataLeafPlatform::Render(std::uintptr_t) {
    gfx::Device& device = Mesh::RequireDevice();
    device.SetVertexDeclaration(m_Declaration.get());
    device.SetStreamSource(0, m_Positions.get(), 0, kPositionStride);
    device.SetStreamSource(1, m_Corners.get(), 0, kCornerStride);
    device.SetIndices(m_Indices.get());
    const Mesh::tbCameraFrame camera = Mesh::ActiveCameraFrame();
    Mesh::SetMeshDrawConstants(device, camera.view, camera);
    // Every wind offset is sent as (0, 0, 0, 1): the array starts at zero and the loop sets
    // elements 3, 7, 11 and so on.
    std::array<float, static_cast<std::size_t>(reg::kLeafWindOffsets.count) * 4> still{};
    for (std::size_t k = 3; k < still.size(); k += 4) {
        still[k] = 1.0f;
    }
    device.SetVertexShaderConstants(reg::kLeafWindOffsets.first, still.data(), reg::kLeafWindOffsets.count);
    // With row vectors, the columns of the view matrix's rotation part are the camera's right, up
    // and forward axes in world space.
    const pm::Matrix& v = camera.view;
    const pm::Vec3 right{v.m[0][0], v.m[1][0], v.m[2][0]};
    const pm::Vec3 up{v.m[0][1], v.m[1][1], v.m[2][1]};
    const pm::Vec3 forward{v.m[0][2], v.m[1][2], v.m[2][2]};
    // The shadow pass sees the leaves from the light's side.
    const float side = Tamber::GetInstance()->GetShadowFlag() == 1 ? -1.0f : 1.0f;
    // Flipping right and forward but not up amounts to a half turn about the up axis.
    Mesh::SetRegisterVector(device, reg::kCameraRight,
                            {side * right.x, side * right.y, side * right.z, 0.0f});
    // Despite the register's name, this is a direction with w = 0: the reversed forward axis, or
    // forward itself when side is -1.
    Mesh::SetRegisterVector(device, reg::kCameraPosition,
                            {-side * forward.x, -side * forward.y, -side * forward.z, 0.0f});
    Mesh::SetRegisterVector(device, reg::kCameraUp, {up.x, up.y, up.z, 0.0f});
    // The first two components carry the leaf scale, 1 and 1 by default, which leaves the corner
    // offsets at the size AssembleCopies wrote.
    Mesh::SetRegisterVector(device, reg::kBatchControl, {GetLeafScale().x, GetLeafScale().y, 4.0f, 0.0f});
    return 1;
}

// One handler serves both the normal and the shadow pass, which is why Render reads the shadow
// flag itself.
int tbMeshDataLeafPlatform::RegisterEvents(tbIEventManager* eventManager) {
    eventManager->Subscribe(Events::kRender | Events::kShadowCasterPass,
                            MakeDelegate(static_cast<tbIMeshDataLeaf*>(this), &tbIMeshDataLeaf::Render),
                            this);
    return 1;
}

}  // namespace Tamber::ProceduralGardens
