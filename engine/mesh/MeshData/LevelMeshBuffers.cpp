/*
 * Turns mesh parts with several levels of detail into device buffers and binds them for drawing.
 * Create writes one index list per level, then the vertices: into a single buffer through Refill,
 * or into one buffer per scatter cell through FillCells. Indices and vertices are both laid out
 * copy by copy and part by part, and the two orders must stay the same, because the index lists
 * address vertices by their running position. Refill rewrites vertices alone, so it relies on the
 * index lists Create made. A draw needs Bind for the streams and constants, SelectLevel for the
 * indices and, in the scatter, BindCell for the vertices.
 */
#include "engine/mesh/MeshData/LevelMeshBuffers.h"

#include <cstddef>
#include <cstring>

#include "engine/mesh/MeshData/MeshDevice.h"
#include "engine/mesh/MeshData/MeshShaderConstants.h"
#include "engine/renderstate/RenderStateManager/IRenderStateManager.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/ShaderRegisters.h"
#include "platform/math/Math.h"

namespace Tamber::Mesh {

namespace gfx = platform::gfx;
namespace pm = platform::math;

namespace {

// The offsets follow the 60-byte vertex without gaps: 16 + 12 + 8 + 12 + 12. Position is declared
// with four floats because its w carries the batch slot to the shader. A change to
// tbStaticMeshVertex has to be matched here.
constexpr gfx::VertexElement kVertexLayout[] = {
    {0, 0, gfx::DeclType::Float4, gfx::DeclUsage::Position, 0},
    {0, 16, gfx::DeclType::Float3, gfx::DeclUsage::Normal, 0},
    {0, 28, gfx::DeclType::Float2, gfx::DeclUsage::TexCoord, 0},
    {0, 36, gfx::DeclType::Float3, gfx::DeclUsage::Tangent, 0},
    {0, 48, gfx::DeclType::Float3, gfx::DeclUsage::Binormal, 0},
};

std::size_t VertexTotal(std::span<const tbLevelPartView> parts) {
    std::size_t total = 0;
    for (const tbLevelPartView& part : parts) {
        total += part.vertices.size();
    }
    return total;
}

// The length of one level's index list: every copy of every part that has
// the level.
std::size_t LevelIndexCount(std::span<const tbLevelPartView> parts, int copies, std::size_t level) {
    // With lists of 36 and 12 indices at this level and 5 copies, the result is 48 x 5 = 240. The
    // count must agree with what WriteLevelIndices writes, since it sizes the buffer.
    std::size_t count = 0;
    for (const tbLevelPartView& part : parts) {
        if (level < part.levels.size()) {
            count += part.levels[level].size();
        }
    }
    return count * static_cast<std::size_t>(copies);
}

// Writes one level's index list to `out`: every copy of every part that has
// the level, with the running vertex base (parts without it still move the
// base).
void WriteLevelIndices(std::uint16_t* out, std::span<const tbLevelPartView> parts, int copies,
                       std::size_t level) {
    // With parts of 4 and 3 vertices and two copies, the bases run 0, 4, 7, 11. The sum is
    // narrowed to 16 bits on writing, so a base past that range would wrap round to the wrong
    // vertices.
    std::size_t base = 0;
    for (int copy = 0; copy < copies; ++copy) {
        for (const tbLevelPartView& part : parts) {
            if (level < part.levels.size()) {
                for (std::uint16_t index : part.levels[level]) {
                    *out++ = static_cast<std::uint16_t>(index + base);
                }
            }
            base += part.vertices.size();
        }
    }
}

}  // namespace

bool tbLevelMeshBuffers::Create(std::span<const tbLevelPartView> parts, int copies, int levelCount,
                                const tbLevelScatter* scatter) {
    Release();
    gfx::Device& device = RequireDevice();
    // The check comes before any index is written, because the lists hold 16-bit values. Every
    // cell is drawn with the same index buffers, so they cover one cell's copies.
    if (scatter != nullptr) {
        scatter->grid->RequireIndexable(static_cast<long long>(VertexTotal(parts)));
        copies = scatter->grid->GetCopiesPerCell();
    }
    bool complete = true;
    for (int level = 0; level < levelCount; ++level) {
        const std::size_t count = LevelIndexCount(parts, copies, static_cast<std::size_t>(level));
        // An entry is added even for a level without indices, so that a position in m_LevelIndices
        // is always the level's number.
        std::unique_ptr<gfx::IndexBuffer>& buffer = m_LevelIndices.emplace_back();
        if (count == 0) {
            continue;
        }
        buffer = device.CreateIndexBuffer(count * sizeof(std::uint16_t), gfx::IndexFormat::Index16,
                                          gfx::BufferUsage::Static);
        void* out = buffer != nullptr ? buffer->Lock() : nullptr;
        if (out == nullptr) {
            // Dropping a buffer that could not be locked makes the level read as null instead of
            // holding unwritten indices. The remaining levels are still built.
            buffer.reset();
            complete = false;
            continue;
        }
        WriteLevelIndices(static_cast<std::uint16_t*>(out), parts, copies, static_cast<std::size_t>(level));
        buffer->Unlock();
    }
    const std::size_t bytes =
        static_cast<std::size_t>(copies) * VertexTotal(parts) * sizeof(tbStaticMeshVertex);
    if (scatter != nullptr) {
        // The call stands left of the && so that the cells are filled even when an index buffer
        // has already failed. The Refill call below is ordered the same way.
        complete = FillCells(parts, *scatter) && complete;
    } else if (bytes != 0) {
        m_VertexBuffer = device.CreateVertexBuffer(bytes, gfx::BufferUsage::Static);
        complete = Refill(parts, copies) && complete;
    }
    m_Declaration = device.CreateVertexDeclaration(kVertexLayout);
    return complete && m_Declaration != nullptr;
}

bool tbLevelMeshBuffers::Refill(std::span<const tbLevelPartView> parts, int copies,
                                const tbLevelScatter* scatter) {
    if (scatter != nullptr) {
        return FillCells(parts, *scatter);
    }
    void* destination = m_VertexBuffer != nullptr ? m_VertexBuffer->Lock() : nullptr;
    if (destination == nullptr) {
        return false;
    }
    WriteVertices(destination, parts, copies);
    m_VertexBuffer->Unlock();
    return true;
}

void tbLevelMeshBuffers::WriteVertices(void* destination, std::span<const tbLevelPartView> parts,
                                       int copies) {
    auto* out = static_cast<std::byte*>(destination);
    const int partCount = static_cast<int>(parts.size());
    for (int copy = 0; copy < copies; ++copy) {
        // Slots count from 1 and wrap with the batch. With 3 parts and 14 slots, copy 4 of part 1
        // is position 13 and gets slot 14, and part 2 after it is position 14 and gets slot 1
        // again.
        for (int index = 0; index < partCount; ++index) {
            // Batches hold kBatchSlots elements whatever the scene model asks.
            const float slot = static_cast<float>((copy * partCount + index) % kBatchSlots + 1);
            // The slot goes straight to the buffer: set in a copy of the
            // vertex it would be read back before its store had landed.
            for (const tbStaticMeshVertex& vertex : parts[static_cast<std::size_t>(index)].vertices) {
                std::memcpy(out, &vertex, sizeof(vertex));
                std::memcpy(out + offsetof(tbStaticMeshVertex, position.w), &slot, sizeof(slot));
                out += sizeof(vertex);
            }
        }
    }
}

bool tbLevelMeshBuffers::FillCells(std::span<const tbLevelPartView> parts, const tbLevelScatter& scatter) {
    // Only vertices and centres are handed over, as the levels are already in the shared index
    // buffers. The grid passes each cell's placed vertices to the lambda, which stores them as raw
    // bytes in that cell's buffer.
    std::vector<tbScatterPart<tbStaticMeshVertex>> scattered;
    for (const tbLevelPartView& part : parts) {
        scattered.push_back({part.vertices, part.centre});
    }
    return scatter.grid->PlaceCells<tbStaticMeshVertex>(
        scattered, scatter.ranges, *scatter.bounds, [this](int cell, const auto& placed) {
            return m_Cells.Write(cell, std::as_bytes(std::span(placed)));
        });
}

// Create appends its levels, so the list has to be emptied here first, or old levels would shift
// the new ones.
void tbLevelMeshBuffers::Release() {
    m_Declaration.reset();
    m_LevelIndices.clear();
    m_VertexBuffer.reset();
    m_Cells.Clear();
}

void tbLevelMeshBuffers::BindCell(int cell) const {
    m_Cells.Bind(cell, sizeof(tbStaticMeshVertex));
}

gfx::IndexBuffer* tbLevelMeshBuffers::GetIndexBuffer(int level) const {
    if (level < 0 || level >= static_cast<int>(m_LevelIndices.size())) {
        return nullptr;
    }
    return m_LevelIndices[static_cast<std::size_t>(level)].get();
}

void tbLevelMeshBuffers::SelectLevel(int level) const {
    RequireDevice().SetIndices(GetIndexBuffer(level));
}

void SetLevelMeshDrawConstants(gfx::Device& device) {
    namespace reg = gfx::registers;
    const tbCameraFrame camera = ActiveCameraFrame();
    SetRegisterVector(device, reg::kCameraPosition,
                      {camera.position.x, camera.position.y, camera.position.z, 1.0f});
    SetRegisterVector(device, reg::kBatchControl, {4.0f, 0.0f, 0.0f, 0.0f});
    // No world matrix is multiplied in: the register named for it receives view x projection
    // alone.
    SetRegisterMatrix(device, reg::kWorldViewProjection, pm::Multiply(camera.view, camera.projection));
    SetRegisterMatrix(device, reg::kWorldView, camera.view);

    const RenderState::tbIRenderStateManager* states = RenderState::tbIRenderStateManager::GetInstance();
    SetRegisterMatrix(device, reg::kViewToLight, states->GetViewToLightMatrix());
    SetRegisterVector(device, reg::kLightCount, {});
    SetRegisterVector(device, reg::kAmbientLight, states->GetAmbientColor());
    SetRegisterVector(device, reg::kDirectionalLight, states->GetLightColor());
    SetRegisterVector(device, reg::kFogColor, states->GetFogColor());
    SetRegisterVector(device, reg::kLightingCoefficient, kLightingCoefficient);
    SetRegisterVector(device, reg::kOptions, ShaderOptionFlags());
}

void tbLevelMeshBuffers::Bind() const {
    gfx::Device& device = RequireDevice();
    BindMeshStreams(device, m_Declaration.get(), m_VertexBuffer.get(), sizeof(tbStaticMeshVertex));

    SetLevelMeshDrawConstants(device);
}

}  // namespace Tamber::Mesh
