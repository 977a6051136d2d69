/*
 * Generates billboard quads, puts them into device buffers and sets the shader constants they are
 * drawn with. Construction allocates the scatter cells and then builds; GenerateQuads writes one
 * shared index buffer first, then one vertex buffer per cell, or a single one outside the scatter.
 * Render binds the declaration, the indices and the constants, after which SetCellStream can
 * switch stream 0 from cell to cell. The quads' centres and corner offsets are stored apart in the
 * vertex, while the camera's right and up vectors go to the shader as constants.
 */
#include "engine/mesh/BillboardMeshData/BillboardMeshDataPlatform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <span>

#include "engine/core/Element/Instance.h"
#include "engine/core/Helpers/FatalError.h"
#include "engine/core/Helpers/Random.h"
#include "engine/core/Root/Tamber.h"
#include "engine/mesh/MeshData/MeshDevice.h"
#include "engine/mesh/MeshData/MeshShaderConstants.h"
#include "engine/mesh/StaticMeshData/StaticMeshVertex.h"
#include "engine/proceduralgardens/interfaces/IProceduralGardensManager.h"
#include "engine/renderstate/RenderStateManager/IRenderStateManager.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/ShaderRegisters.h"
#include "platform/math/Math.h"

namespace Tamber::Mesh {

namespace gfx = platform::gfx;
namespace pm = platform::math;

namespace {

constexpr char kSourceName[] = "mesh/source/../Source/BillboardMeshData/Win32/BillboardMeshData_Win32";
constexpr int kCellAllocationLine = 56;
// 16-bit indices reach this many vertices: four per quad.
constexpr int kMaxQuads = kMaxIndexedVertices / 4;
constexpr pm::Box kQuadBox{{-1.5f, -1.5f, -1.5f}, {1.5f, 1.5f, 1.5f}};
// Corner offsets of a quad in vertex order, in halves of its width and height.
constexpr std::array<pm::Vec2, 4> kCorners = {{{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}}};
// Outside the scatter the corner texture coordinates come from block 2, or
// from block 3 when the model's frame value asks for it.
constexpr float kFrameValueBlock3 = 2.0f;

// The offsets must follow the order in which GenerateQuads fills a vertex: centre and wind slot,
// colour and batch slot, texture coordinates, corner offset. Three groups of four floats and one
// of two make 16 + 16 + 16 + 8 = 56 bytes.
constexpr gfx::VertexElement kLayout[] = {
    {0, 0, gfx::DeclType::Float4, gfx::DeclUsage::Position, 0},
    {0, 16, gfx::DeclType::Float4, gfx::DeclUsage::Color, 0},
    {0, 32, gfx::DeclType::Float4, gfx::DeclUsage::TexCoord, 0},
    {0, 48, gfx::DeclType::Float2, gfx::DeclUsage::Position, 1},
};
// Stream 0 is the same as in kLayout. Stream 1 adds four floats per vertex, the height offset and
// colour that PlaceOnTerrain writes.
constexpr gfx::VertexElement kInstancedLayout[] = {
    {0, 0, gfx::DeclType::Float4, gfx::DeclUsage::Position, 0},
    {0, 16, gfx::DeclType::Float4, gfx::DeclUsage::Color, 0},
    {0, 32, gfx::DeclType::Float4, gfx::DeclUsage::TexCoord, 0},
    {0, 48, gfx::DeclType::Float2, gfx::DeclUsage::Position, 1},
    {1, 0, gfx::DeclType::Float4, gfx::DeclUsage::Color, 1},
};

float Unit() {
    return static_cast<float>(Rand()) / static_cast<float>(kRandMax);
}

void Grow(pm::Box& box, const pm::Vec3& point) {
    box.min = pm::Minimize(box.min, point);
    box.max = pm::Maximize(box.max, point);
}

// The push of each of the current wind's first instances, (0, 0, 0, 1) for
// the rest, and for all of them without a wind.
std::array<pm::Vec4, kWindSlots> WindOffsets() {
    std::array<pm::Vec4, kWindSlots> offsets;
    // Filling first means that an early return or a skipped null instance below leaves a neutral
    // entry instead of an unset one.
    offsets.fill({0.0f, 0.0f, 0.0f, 1.0f});
    const auto* vegetation = ProceduralGardens::tbIProceduralGardensManager::PeekInstance();
    const ProceduralGardens::tbIWind* wind = vegetation != nullptr ? vegetation->GetCurrentWind() : nullptr;
    if (wind == nullptr) {
        return offsets;
    }
    // The shader array has kWindSlots entries, so further wind instances are left out.
    const int instances = std::min(wind->GetInstanceCount(), kWindSlots);
    for (int i = 0; i < instances; ++i) {
        const ProceduralGardens::tbIWindInstance* instance = wind->GetInstance(i);
        if (instance == nullptr) {
            continue;
        }
        const pm::Matrix turn =
            pm::RotationYawPitchRoll(instance->GetDirection(), instance->GetPitch(), 0.0f);
        // The push starts along z with a tenth of the speed as its length and is then turned, so a
        // speed of 5 gives a vector of length 0.5 in the wind's direction.
        const pm::Vec3 push = pm::TransformNormal({0.0f, 0.0f, instance->GetSpeed() * 0.1f}, turn);
        offsets[static_cast<std::size_t>(i)] = {push.x, push.y, push.z, 1.0f};
    }
    return offsets;
}

}  // namespace

tbBillboardMeshDataPlatform::tbBillboardMeshDataPlatform(const tbIParameters* desc)
    : tbBillboardMeshData(desc) {
    // The cells must exist before Build, because GenerateQuads draws the scatter copies from the
    // grid and writes one buffer per cell.
    AllocateScatterCells(kMaxQuads, kSourceName, kCellAllocationLine);
    Build(0);
}

tbBillboardMeshDataPlatform::~tbBillboardMeshDataPlatform() {
    ReleaseResources();
}

// Instances placed on the terrain point at the records in m_CellColours without owning them, so
// pointers from GetCellColours must not be used after this call.
void tbBillboardMeshDataPlatform::ReleaseResources() {
    m_Declaration.reset();
    m_InstancedDeclaration.reset();
    m_CellColours.clear();
    m_CellBuffers.Clear();
    m_IndexBuffer.reset();
    m_VertexBuffer.reset();
}

int tbBillboardMeshDataPlatform::Build(int) {
    RequireDevice();
    // A rebuild keeps the cells and the instances' colour records, which
    // PlaceOnTerrain made for the cells' positions.
    m_Declaration.reset();
    m_InstancedDeclaration.reset();
    m_IndexBuffer.reset();
    m_VertexBuffer.reset();
    // The declarations are only tried once the quads are in their buffers. If either step fails,
    // the data is marked as not drawable and Build returns 0.
    const bool built = GenerateQuads() && CreateDeclarations();
    SetDrawable(built ? 1 : 0);
    return built ? 1 : 0;
}

int tbBillboardMeshDataPlatform::BuildGeometry() {
    return Build(0);
}

bool tbBillboardMeshDataPlatform::GenerateQuads() {
    const bool scatter = IsScatter();
    const int parts = GetPartCount();
    const tbBillboardModelSettings& settings = GetBillboardSettings();
    const RenderState::tbIRenderStateManager* states = RenderState::tbIRenderStateManager::GetInstance();
    int copies = 1;
    if (scatter) {
        copies = Grid().GetCopiesPerCell();
    } else {
        // The upper limit keeps the largest vertex number within 16 bits. The clamped count is
        // written back so that the settings agree with what the buffers hold.
        copies = std::clamp(GetBatchCopies(), 1, kMaxQuads / parts);
        Settings().batchCopies = copies;
    }
    // Outside the scatter the totals describe one copy, although the buffers hold them all. With
    // one part and 10 copies that is 4 vertices and 2 faces; a scatter cell with 10 copies counts
    // 40 and 20.
    const int quadsPerBuffer = scatter ? copies : 1;
    m_TotalVertices = 4 * parts * quadsPerBuffer;
    m_TotalFaces = 2 * parts * quadsPerBuffer;
    for (auto& part : Parts()) {
        part->vertexCount = 4 * quadsPerBuffer;
        part->triangleCount = 2 * quadsPerBuffer;
        // A scatter box starts empty and grows with the quads. The fixed box of 1.5 each way
        // already contains the unit quad's corners at 0.5, so growing leaves it as it is.
        part->box = scatter ? kEmptyMeshBox : kQuadBox;
        part->centre = {};
    }
    m_Bounds = kEmptyMeshBox;
    // One index buffer serves all the cells, because they hold the same number of quads in the
    // same order.
    if (!CreateIndexBuffer(copies)) {
        return false;
    }
    const int fixedBlock = settings.frameValue == kFrameValueBlock3 ? 3 : 2;
    const int rows = scatter ? GetGridRows() : 1;
    const int columns = scatter ? GetGridColumns() : 1;
    std::vector<tbBillboardVertex> vertices;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // Cells are numbered row by row: with 4 columns, row 2 and column 1 give cell 9.
            // SetCellStream takes the same number.
            const int cell = columns * r + c;
            if (scatter) {
                Grid().ResetCell(cell);
            }
            vertices.clear();
            vertices.reserve(std::size_t{4} * parts * copies);
            for (int k = 0; k < copies; ++k) {
                float x = 0.0f;
                float z = 0.0f;
                float sx = 1.0f;
                float sy = 1.0f;
                if (scatter) {
                    // A quad stands upright: of the copy's draws it takes
                    // the place and the scale's x and y as width and height.
                    const tbScatterCopy drawn = Grid().DrawCopy(cell, k, GetScatterRanges());
                    x = drawn.x;
                    z = drawn.z;
                    sx = drawn.scale.x;
                    sy = drawn.scale.y;
                }
                for (int p = 0; p < parts; ++p) {
                    // The factor stays below 2 so that even a draw of exactly 1 truncates to block
                    // 1. A draw of 0.5 gives 0.995 and block 0, one of 0.6 gives 1.194 and block
                    // 1.
                    const int block = scatter ? static_cast<int>(Unit() * 1.99f) : fixedBlock;
                    const float* uv = states->GetParameterBlock(block);
                    // Raising the centre by half the height puts the lower edge at 0: a quad 3
                    // high has its centre at 1.5 and reaches from 0 to 3.
                    const float y = scatter ? sy * 0.5f : 0.0f;
                    const float windSlot = std::fmod(z * 0.5f, static_cast<float>(kWindSlots));
                    // Numbers the quads through all copies and starts again at 0 after
                    // kBillboardBatchSlots. The number travels in the fourth component of the
                    // colour.
                    const float slot = static_cast<float>((k * parts + p) % kBillboardBatchSlots);
                    for (std::size_t i = 0; i < kCorners.size(); ++i) {
                        const pm::Vec2 corner{kCorners[i].x * sx, kCorners[i].y * sy};
                        vertices.push_back({{x, y, z, windSlot},
                                            {1.0f, 1.0f, 1.0f, slot},
                                            {uv[2 * i], uv[2 * i + 1], 0.0f, 1.0f},
                                            corner});
                        // The horizontal corner offset counts along x and z alike, which gives the
                        // flat quad's box some depth. A unit quad at the origin covers -0.5 to 0.5
                        // on both axes.
                        const pm::Vec3 point{x + corner.x, y + corner.y, z + corner.x};
                        Grow(Parts()[static_cast<std::size_t>(p)]->box, point);
                        if (scatter) {
                            Grid().Grow(cell, point, m_Bounds);
                        } else {
                            Grow(m_Bounds, point);
                        }
                    }
                }
            }
            // Only the first copy of the first cell is kept in memory, four vertices per part, for
            // GetPartVertices.
            if (cell == 0) {
                m_FirstQuad.assign(vertices.begin(), vertices.begin() + std::ptrdiff_t{4} * parts);
            }
            if (!CreateVertexBuffer(vertices, scatter ? cell : -1)) {
                return false;
            }
        }
    }
    return true;
}

bool tbBillboardMeshDataPlatform::CreateIndexBuffer(int copies) {
    const int parts = GetPartCount();
    std::vector<std::uint16_t> indices;
    indices.reserve(std::size_t{6} * parts * copies);
    for (int k = 0; k < copies; ++k) {
        for (int p = 0; p < parts; ++p) {
            // The numbering must match the order in which GenerateQuads pushes vertices, copies
            // outside and parts inside. With one part, copy 2 starts at vertex 8 and yields the
            // triangles 8, 9, 10 and 8, 10, 11.
            const auto v = static_cast<std::uint16_t>(4 * (p + k * parts));
            for (int offset : {0, 1, 2, 0, 2, 3}) {
                indices.push_back(static_cast<std::uint16_t>(v + offset));
            }
        }
    }
    const std::size_t bytes = indices.size() * sizeof(std::uint16_t);
    auto buffer =
        RequireDevice().CreateIndexBuffer(bytes, gfx::IndexFormat::Index16, gfx::BufferUsage::Static);
    void* bits = buffer != nullptr ? buffer->Lock() : nullptr;
    // A refused buffer and a refused lock end alike. The member is assigned only after the copy,
    // so it stays null, as Build left it.
    if (bits == nullptr) {
        return false;
    }
    std::memcpy(bits, indices.data(), bytes);
    buffer->Unlock();
    m_IndexBuffer = std::move(buffer);
    return true;
}

bool tbBillboardMeshDataPlatform::CreateVertexBuffer(const std::vector<tbBillboardVertex>& vertices,
                                                     int cell) {
    // The buffers take the device's own memory layout of the vertex record.
    const std::span<const std::byte> bytes = std::as_bytes(std::span(vertices));
    // A number of 0 or more is a scatter cell and goes to the cell buffers; -1 falls through to
    // the main vertex buffer.
    if (cell >= 0) {
        return m_CellBuffers.Write(cell, bytes);
    }
    m_VertexBuffer = RequireDevice().CreateVertexBuffer(bytes.size(), gfx::BufferUsage::Static);
    void* bits = m_VertexBuffer != nullptr ? m_VertexBuffer->Lock() : nullptr;
    if (bits == nullptr) {
        return false;
    }
    std::memcpy(bits, bytes.data(), bytes.size());
    m_VertexBuffer->Unlock();
    return true;
}

bool tbBillboardMeshDataPlatform::CreateDeclarations() {
    gfx::Device& device = RequireDevice();
    m_Declaration = device.CreateVertexDeclaration(kLayout);
    m_InstancedDeclaration = device.CreateVertexDeclaration(kInstancedLayout);
    // Both declarations are made whichever one Render will pick, and lacking either fails the
    // build.
    return m_Declaration != nullptr && m_InstancedDeclaration != nullptr;
}

int tbBillboardMeshDataPlatform::RegisterEvents(tbIEventManager* eventManager) {
    eventManager->Subscribe(Events::kRender, MakeDelegate(this, &tbBillboardMeshDataPlatform::Render), this);
    return 1;
}

int tbBillboardMeshDataPlatform::Render(std::uintptr_t) {
    gfx::Device& device = RequireDevice();
    // In the scatter m_VertexBuffer is null, so the quads are not available until SetCellStream
    // has bound a cell.
    BindMeshStreams(device, !IsScatter() ? m_Declaration.get() : m_InstancedDeclaration.get(),
                    m_VertexBuffer.get(), sizeof(tbBillboardVertex));
    device.SetIndices(m_IndexBuffer.get());
    // Only the value 1 selects screen space. These quads need no camera, light or wind, so the
    // constants of SetCameraConstants are left untouched.
    if (GetScreenSpace() == 1) {
        const Tamber* root = Tamber::GetInstance();
        const pm::Vec4 screen{1.0f / static_cast<float>(root->GetScreenWidth()),
                              1.0f / static_cast<float>(root->GetScreenHeight()), 2.0f, -1.0f};
        SetRegisterVector(device, gfx::registers::kScreenScale, screen);
        return 1;
    }
    SetCameraConstants();
    return 1;
}

void tbBillboardMeshDataPlatform::SetCameraConstants() {
    namespace reg = gfx::registers;
    gfx::Device& device = RequireDevice();
    const tbCameraFrame camera = ActiveCameraFrame();
    const pm::Matrix& view = camera.view;
    // No world matrix takes part: the combined constant is view times projection, and the
    // world-view constant is the view alone.
    SetRegisterMatrix(device, reg::kWorldViewProjection, pm::Multiply(view, camera.projection));
    SetRegisterMatrix(device, reg::kWorldView, view);
    const RenderState::tbIRenderStateManager* states = RenderState::tbIRenderStateManager::GetInstance();
    SetRegisterVector(device, reg::kAmbientLight, states->GetAmbientColor());
    SetRegisterVector(device, reg::kDirectionalLight, states->GetLightColor());
    SetRegisterVector(device, reg::kFogColor, states->GetFogColor());
    SetRegisterMatrix(device, reg::kViewToLight, states->GetViewToLightMatrix());
    SetRegisterVector(device, reg::kLightCount, {});
    const std::array<pm::Vec4, kWindSlots> wind = WindOffsets();
    // The count is in vectors of four floats, not in floats. The array lies in one piece, so the
    // address of its first component is enough.
    device.SetVertexShaderConstants(reg::kWindOffsets.first, &wind[0].x, kWindSlots);
    const tbBillboardModelSettings& settings = GetBillboardSettings();
    // The camera's axes are the columns of the view's rotation, hence the row index runs while the
    // column stays. An identity view gives right (1, 0, 0) and up (0, 1, 0).
    SetRegisterVector(device, reg::kCameraRight, {view.m[0][0], view.m[1][0], view.m[2][0], 0.0f});
    SetRegisterVector(device, reg::kCameraUp,
                      settings.upright == 1 ? pm::Vec4{0.0f, 1.0f, 0.0f, 0.0f}
                                            : pm::Vec4{view.m[0][1], view.m[1][1], view.m[2][1], 0.0f});
    SetRegisterVector(device, reg::kCameraPosition,
                      {camera.position.x, camera.position.y, camera.position.z, 1.0f});
    SetRegisterVector(device, reg::kBatchControl, {settings.scaleA, settings.scaleB, 4.0f, 0.0f});
}

int tbBillboardMeshDataPlatform::SetCellStream(int cell) {
    // The stride must equal the vertex size in the layouts. The declaration and indices come from
    // Render, which therefore has to run before the cells are drawn.
    m_CellBuffers.Bind(cell, sizeof(tbBillboardVertex));
    return 1;
}

const tbBillboardCellColours* tbBillboardMeshDataPlatform::GetCellColours(const tbInstance& instance) {
    // The cast checks nothing, so the instance's reference must be null or one that PlaceOnTerrain
    // set.
    return static_cast<const tbBillboardCellColours*>(instance.GetReference());
}

}  // namespace Tamber::Mesh
