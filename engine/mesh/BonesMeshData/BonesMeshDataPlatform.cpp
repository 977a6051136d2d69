/*
 * Holds a skinned mesh's geometry in device buffers and binds it for drawing. CreateBuffers fills
 * the shared vertex and index buffers and both declarations, which Render later sets together with
 * the camera constants; no draw call is made here. In the scatter the vertices live in one buffer
 * per cell instead, written by CreateCellBuffer and bound by SetCellStream over the same index
 * buffer.
 */
#include "engine/mesh/BonesMeshData/BonesMeshDataPlatform.h"

#include <algorithm>
#include <array>

#include "engine/mesh/MeshData/MeshDevice.h"
#include "engine/mesh/MeshData/MeshShaderConstants.h"
#include "engine/mesh/StaticMeshData/StaticMeshVertex.h"
#include "platform/gfx/Device.h"

namespace Tamber::Mesh {

namespace gfx = platform::gfx;

namespace {

// Passed with the line number below for the fatal message of a failed cell allocation, so both are
// fixed text and do not follow this file's real path or lines.
constexpr char kSourceName[] = "mesh/source/../Source/BonesMeshData/Win32/BonesMeshData_Win32";
constexpr int kCellAllocationLine = 61;

// Each offset is the one before plus that field's size, in the order of tbSkinnedVertex: normal at
// 16 after four floats, uv at 28 after three more, and the weights at 72 + 12 = 84, the stride. A
// change to the struct must be made here too.
constexpr std::array<gfx::VertexElement, 7> kSkinLayout = {{
    {0, 0, gfx::DeclType::Float4, gfx::DeclUsage::Position, 0},
    {0, 16, gfx::DeclType::Float3, gfx::DeclUsage::Normal, 0},
    {0, 28, gfx::DeclType::Float2, gfx::DeclUsage::TexCoord, 0},
    {0, 36, gfx::DeclType::Float3, gfx::DeclUsage::Tangent, 0},
    {0, 48, gfx::DeclType::Float3, gfx::DeclUsage::Binormal, 0},
    {0, 60, gfx::DeclType::Float3, gfx::DeclUsage::BlendIndices, 0},
    {0, 72, gfx::DeclType::Float3, gfx::DeclUsage::BlendWeight, 0},
}};

// The skin layout and a colour from stream 1.
constexpr std::array<gfx::VertexElement, 8> kSkinColourLayout = [] {
    std::array<gfx::VertexElement, 8> layout{};
    std::copy(kSkinLayout.begin(), kSkinLayout.end(), layout.begin());
    layout.back() = {1, 0, gfx::DeclType::Float4, gfx::DeclUsage::Color, 0};
    return layout;
}();

}  // namespace

tbBonesMeshDataPlatform::tbBonesMeshDataPlatform(const tbIParameters* desc) : tbBonesMeshData(desc) {
    AllocateScatterCells(kMaxIndexedVertices, kSourceName, kCellAllocationLine);
    // Load runs here because virtual calls made while the base is being constructed would not
    // reach this class's overrides.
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
    m_CellBuffers.Clear();
    return 1;
}

bool tbBonesMeshDataPlatform::CreateBuffers(std::span<const tbSkinnedVertex> vertices,
                                            std::span<const std::uint16_t> indices) {
    gfx::Device& device = RequireDevice();
    // This empties the cell buffers as well, so cells have to be written after CreateBuffers, not
    // before.
    ReleaseDeviceObjects();
    if (indices.empty() || (vertices.empty() && !IsScatter())) {
        return false;
    }
    tbStaticBuffers buffers = CreateStaticBuffers(device, vertices.size_bytes(), indices.size_bytes());
    auto skin = device.CreateVertexDeclaration(kSkinLayout);
    auto skinColour = device.CreateVertexDeclaration(kSkinColourLayout);
    // A null vertex buffer is accepted only when there are no vertices to hold. The new objects
    // stay in locals until everything has succeeded, so a failure leaves the members null.
    if ((buffers.vertices == nullptr && !vertices.empty()) || buffers.indices == nullptr || skin == nullptr ||
        skinColour == nullptr || !FillStaticBuffers(buffers, std::as_bytes(vertices), indices)) {
        return false;
    }
    m_VertexBuffer = std::move(buffers.vertices);
    m_IndexBuffer = std::move(buffers.indices);
    m_SkinDeclaration = std::move(skin);
    m_SkinColourDeclaration = std::move(skinColour);
    return true;
}

bool tbBonesMeshDataPlatform::CreateCellBuffer(int cell, std::span<const tbSkinnedVertex> vertices) {
    return m_CellBuffers.Write(cell, std::as_bytes(vertices));
}

int tbBonesMeshDataPlatform::SetCellStream(int cell) {
    m_CellBuffers.Bind(cell, sizeof(tbSkinnedVertex));
    return 1;
}

int tbBonesMeshDataPlatform::Render(std::uintptr_t) {
    gfx::Device& device = RequireDevice();
    BindMeshStreams(device, m_SkinDeclaration.get(), m_VertexBuffer.get(), sizeof(tbSkinnedVertex));
    device.SetIndices(m_IndexBuffer.get());
    const tbCameraFrame camera = ActiveCameraFrame();
    SetMeshDrawConstants(device, camera.view, camera);
    return 1;
}

int tbBonesMeshDataPlatform::RegisterEvents(tbIEventManager* eventManager) {
    for (std::uint32_t mask : {4u, 1024u}) {
        eventManager->Subscribe(mask, MakeDelegate(this, &tbBonesMeshDataPlatform::Render),
                                static_cast<tbProcess*>(this));
    }
    return 1;
}

}  // namespace Tamber::Mesh
