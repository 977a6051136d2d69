/*
 * Puts static mesh geometry on the graphics device and sets the state for drawing it. The
 * constructor lays out the scatter cells and then calls Load, which comes back through
 * CreateBuffers and CreateCellBuffer with the finished vertices and indices. Render binds the
 * shared state, and in the scatter SetCellStream then supplies the vertices cell by cell.
 */
#include "engine/mesh/StaticMeshData/StaticMeshDataPlatform.h"

#include "engine/mesh/MeshData/MeshDevice.h"
#include "engine/mesh/MeshData/MeshShaderConstants.h"
#include "engine/mesh/StaticMeshData/StaticMeshVertex.h"
#include "platform/gfx/Device.h"
#include "platform/math/Math.h"

namespace Tamber::Mesh {

namespace gfx = platform::gfx;
namespace pm = platform::math;

namespace {

constexpr char kSourceName[] = "mesh/source/../Source/StaticMeshData/Win32/StaticMeshData_Win32";
// A fixed number for the error text, independent of where the call stands in this source.
constexpr int kCellAllocationLine = 62;

// The offsets must follow tbStaticMeshVertex: 16 bytes of position, then 12, 8, 12 and 12, which
// ends at 60. The asserts beside the struct check the struct, not this table.
constexpr gfx::VertexElement kStaticVertexLayout[] = {
    {0, 0, gfx::DeclType::Float4, gfx::DeclUsage::Position, 0},
    {0, 16, gfx::DeclType::Float3, gfx::DeclUsage::Normal, 0},
    {0, 28, gfx::DeclType::Float2, gfx::DeclUsage::TexCoord, 0},
    {0, 36, gfx::DeclType::Float3, gfx::DeclUsage::Tangent, 0},
    {0, 48, gfx::DeclType::Float3, gfx::DeclUsage::Binormal, 0},
};

}  // namespace

tbStaticMeshDataPlatform::tbStaticMeshDataPlatform(const tbIParameters* desc) : tbStaticMeshData(desc) {
    // The cells come first because Load places the scatter into them. Load is called here and not
    // in the base constructor, where the virtual CreateBuffers would not yet reach this class.
    AllocateScatterCells(kMaxIndexedVertices, kSourceName, kCellAllocationLine);
    Load(0);
}

tbStaticMeshDataPlatform::~tbStaticMeshDataPlatform() {
    ReleaseResources();
}

void tbStaticMeshDataPlatform::ReleaseResources() {
    m_Declaration.reset();
    m_IndexBuffer.reset();
    m_VertexBuffer.reset();
    m_CellBuffers.Clear();
}

bool tbStaticMeshDataPlatform::CreateBuffers(std::span<const tbStaticMeshVertex> vertices,
                                             std::span<const std::uint16_t> indices) {
    gfx::Device& device = RequireDevice();
    ReleaseResources();
    // Empty vertices are accepted only in the scatter, whose vertices arrive later through
    // CreateCellBuffer.
    if (indices.empty() || (vertices.empty() && !IsScatter())) {
        return false;
    }
    tbStaticBuffers buffers = CreateStaticBuffers(device, vertices.size_bytes(), indices.size_bytes());
    auto declaration = device.CreateVertexDeclaration(kStaticVertexLayout);
    if ((buffers.vertices == nullptr && !vertices.empty()) || buffers.indices == nullptr ||
        declaration == nullptr || !FillStaticBuffers(buffers, std::as_bytes(vertices), indices)) {
        return false;
    }
    // The members are set only once everything was created and filled, so after a failure they all
    // stay null.
    m_VertexBuffer = std::move(buffers.vertices);
    m_IndexBuffer = std::move(buffers.indices);
    m_Declaration = std::move(declaration);
    return true;
}

bool tbStaticMeshDataPlatform::CreateCellBuffer(int cell, std::span<const tbStaticMeshVertex> vertices) {
    return m_CellBuffers.Write(cell, std::as_bytes(vertices));
}

int tbStaticMeshDataPlatform::SetCellStream(int cell) {
    m_CellBuffers.Bind(cell, sizeof(tbStaticMeshVertex));
    return 1;
}

int tbStaticMeshDataPlatform::Render(std::uintptr_t) {
    gfx::Device& device = RequireDevice();
    // In the scatter the vertex buffer is null here, so SetCellStream has to bind a cell's buffer
    // before that cell is drawn.
    BindMeshStreams(device, m_Declaration.get(), m_VertexBuffer.get(), sizeof(tbStaticMeshVertex));
    device.SetIndices(m_IndexBuffer.get());

    const tbCameraFrame camera = ActiveCameraFrame();
    SetMeshDrawConstants(device, pm::Multiply(pm::Identity(), camera.view), camera);
    return 1;
}

}  // namespace Tamber::Mesh
