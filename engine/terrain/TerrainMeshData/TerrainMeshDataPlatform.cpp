/*
 * Puts the terrain's mesh data on the graphics device and draws it patch by patch. The constructor
 * builds the maps and then fills one vertex buffer per patch, plus an index and a grid buffer per
 * level. BeginRender sets what all patches share and must run before RenderPatch, which adds the
 * patch's own constants, stream and indices and then draws. Stream 0 carries the common grid and
 * stream 1 the heights and normals of a single patch.
 */
#include "engine/terrain/TerrainMeshData/TerrainMeshDataPlatform.h"

#include <cstring>
#include <span>

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/ICameraManager.h"
#include "engine/mesh/MeshData/MeshDevice.h"
#include "engine/renderstate/RenderStateManager/IRenderStateManager.h"
#include "engine/terrain/TerrainManager/TerrainManager.h"
#include "engine/terrain/TerrainManager/TerrainStatistics.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/ShaderRegisters.h"
#include "platform/math/Matrix.h"

namespace Tamber::Terrain {

namespace gfx = platform::gfx;
namespace pm = platform::math;
namespace reg = gfx::registers;

namespace {

// A stream-1 vertex: the heights of levels 0 to 3, then the normal.
struct tbPatchVertex {
    // Level 4 has no height of its own, which is why the selectors below stop at level 3.
    std::array<float, kMorphLevels> heights;
    pm::Vec3 normal;
};
// The vertices are copied to the buffer as raw bytes, so padding or a new field would break the
// offsets in kDeclaration.
static_assert(sizeof(tbPatchVertex) == 28);

// Serves both streams, since a grid vertex is also 28 bytes. If either struct changes, the two
// need separate strides.
constexpr std::uint32_t kStride = 28;

// In stream 0 the first Float3 is x, z and the edge code, not a point in space; the detail and
// global coordinates follow at 12 and 20. In stream 1 the four level heights come first and the
// normal follows at 16.
constexpr gfx::VertexElement kDeclaration[] = {
    {0, 0, gfx::DeclType::Float3, gfx::DeclUsage::Position, 0},
    {0, 12, gfx::DeclType::Float2, gfx::DeclUsage::TexCoord, 0},
    {0, 20, gfx::DeclType::Float2, gfx::DeclUsage::TexCoord, 1},
    {1, 0, gfx::DeclType::Float4, gfx::DeclUsage::Position, 1},
    {1, 16, gfx::DeclType::Float3, gfx::DeclUsage::Normal, 0},
};

// The selector of a level's heights among the four a vertex carries.
pm::Vec4 Selector(int level) {
    // The component at the level's position gets the one: level 2 sets z. Level 4 is clamped to 3
    // and sets w.
    pm::Vec4 row;
    (&row.x)[std::min(level, kMorphLevels - 1)] = 1.0f;
    return row;
}

// Copies `bytes` into a new static buffer; null when the device refused
// the buffer or its lock (the build goes on without it).
template <class Buffer>
std::unique_ptr<Buffer> FilledBuffer(std::unique_ptr<Buffer> buffer, std::span<const std::byte> bytes) {
    void* bits = buffer != nullptr ? buffer->Lock() : nullptr;
    if (bits == nullptr) {
        // Returning here also destroys a buffer that was created but could not be locked.
        return nullptr;
    }
    // The caller must have created the buffer with at least this many bytes, as nothing here
    // compares the sizes.
    std::memcpy(bits, bytes.data(), bytes.size());
    buffer->Unlock();
    return buffer;
}

// The engine multiplies in the order world, view, projection, so the matrix is transposed to let
// the shader work with one register per dot product. It fills four registers in a row.
void SetTransposed(gfx::Device& device, const gfx::ShaderRegister& matrixRegister, const pm::Matrix& matrix) {
    const pm::Matrix transposed = pm::Transpose(matrix);
    device.SetVertexShaderConstants(matrixRegister.first, &transposed.m[0][0], 4);
}

}  // namespace

// A constructor cannot report failure by a result, so a failed build simply leaves the device data
// out and Create checks IsBuilt afterwards.
tbTerrainMeshDataPlatform::tbTerrainMeshDataPlatform(const tbIParameters* desc) : tbTerrainMeshData(desc) {
    Mesh::RequireDevice();
    if (BuildFromMaps()) {
        CreateDeviceData();
        // Gives the patches their levels before the first update event arrives, if a camera is
        // already active.
        SelectLevels();
    }
}

std::unique_ptr<tbIProcess> tbTerrainMeshDataPlatform::Create(const tbIParameters& desc) {
    auto data = std::make_unique<tbTerrainMeshDataPlatform>(&desc);
    if (!data->IsBuilt()) {
        // The half-built object is destroyed here, and the caller sees only null.
        return nullptr;
    }
    return data;
}

// Needs the finished patches and levels, so it runs only after BuildFromMaps has succeeded. A
// buffer the device refuses stays null in its slot and does not stop the others.
void tbTerrainMeshDataPlatform::CreateDeviceData() {
    gfx::Device& device = Mesh::RequireDevice();
    const tbTerrainPatches& patches = GetPatches();
    m_PatchVertices.resize(patches.patches.size());
    // One scratch array serves all patches, because FilledBuffer has copied it before the next
    // patch overwrites it.
    std::vector<tbPatchVertex> vertices(kPatchVertices);
    for (std::size_t n = 0; n < patches.patches.size(); ++n) {
        const tbTerrainPatch& patch = patches.patches[n];
        for (std::size_t v = 0; v < vertices.size(); ++v) {
            for (std::size_t level = 0; level < kMorphLevels; ++level) {
                // Heights are stored by level and then by vertex, while the buffer wants the four
                // levels of one vertex side by side.
                vertices[v].heights[level] = patch.heights[level][v];
            }
            // The normals of all patches lie in one array, 289 per patch, so patch 2 starts at
            // 578.
            vertices[v].normal = patches.normals[n * kPatchVertices + v];
        }
        m_PatchVertices[n] =
            FilledBuffer(device.CreateVertexBuffer(vertices.size() * kStride, gfx::BufferUsage::Static),
                         std::as_bytes(std::span(vertices)));
    }
    for (std::size_t level = 0; level < kLevelCount; ++level) {
        const tbTerrainLevel& record = GetLevels()[level];
        m_LevelIndices[level] =
            FilledBuffer(device.CreateIndexBuffer(record.indices.size() * sizeof(std::uint16_t),
                                                  gfx::IndexFormat::Index16, gfx::BufferUsage::Static),
                         std::as_bytes(std::span(record.indices)));
        m_LevelGrids[level] =
            FilledBuffer(device.CreateVertexBuffer(record.grid.size() * kStride, gfx::BufferUsage::Static),
                         std::as_bytes(std::span(record.grid)));
    }
    m_Declaration = device.CreateVertexDeclaration(kDeclaration);
}

// Level selection hangs on the terrain manager, while the render setup hangs on the event manager
// passed in. Without one, BeginRender is not subscribed here and has to be called some other way
// before patches are drawn.
int tbTerrainMeshDataPlatform::RegisterEvents(tbIEventManager* eventManager) {
    tbTerrainManager::GetInstance()->Subscribe(Events::kUpdate,
                                               MakeDelegate(this, &tbTerrainMeshData::SelectLevels), this);
    if (eventManager != nullptr) {
        eventManager->Subscribe(Events::kRender, MakeDelegate(this, &tbTerrainMeshDataPlatform::BeginRender),
                                this);
    }
    return 1;
}

int tbTerrainMeshDataPlatform::BeginRender(std::uintptr_t) {
    gfx::Device& device = Mesh::RequireDevice();
    device.SetVertexDeclaration(m_Declaration.get());
    // The finest grid is bound for all levels, because the indices of coarser levels also count in
    // the full 17 x 17 grid.
    device.SetStreamSource(0, m_LevelGrids[0].get(), 0, kStride);
    // Without a camera the position register keeps its old value; RenderPatch draws nothing in
    // that case either.
    if (const tbICamera* camera = tbICameraManager::GetInstance()->GetActiveCamera()) {
        const pm::Vec3 eye = camera->GetPosition();
        const float position[4] = {eye.x, eye.y, eye.z, 1.0f};
        device.SetVertexShaderConstants(reg::kTerrainCameraPosition.first, position, 1);
    }
    const RenderState::tbIRenderStateManager* states = RenderState::tbIRenderStateManager::GetInstance();
    device.SetPixelShaderConstants(reg::kAmbientLight.first, &states->GetAmbientColor().x, 1);
    device.SetPixelShaderConstants(reg::kDirectionalLight.first, &states->GetLightColor().x, 1);
    device.SetPixelShaderConstants(reg::kFogColor.first, &states->GetFogColor().x, 1);
    const float lighting[4] = {0.5f, 0.5f, 5.0f, 0.0f};
    device.SetPixelShaderConstants(reg::kLightingCoefficient.first, lighting, 1);
    SetTransposed(device, reg::kTerrainViewToLight, states->GetViewToLightMatrix());
    const float scales[4] = {16.0f, 32.0f, 128.0f, 0.0f};
    device.SetVertexShaderConstants(reg::kTerrainTextureScales.first, scales, 1);
    return 1;
}

// Relies on the declaration and stream 0 that BeginRender set. The position and scale place the
// terrain instance, and the patch's own corner is added on top.
int tbTerrainMeshDataPlatform::RenderPatch(int index, float x, float y, float z, float sx, float sy,
                                           float sz) {
    const tbICamera* camera = tbICameraManager::GetInstance()->GetActiveCamera();
    const tbTerrainPatches& patches = GetPatches();
    // A missing camera or a bad index skips the draw and still returns 1, so the result does not
    // tell whether anything was drawn.
    if (camera == nullptr || index < 0 || index >= patches.Count()) {
        return 1;
    }
    gfx::Device& device = Mesh::RequireDevice();
    const tbTerrainPatch& patch = patches.patches[static_cast<std::size_t>(index)];
    // Only x and z take the patch's corner, since the grid restarts at 0 in each patch. The
    // heights in stream 1 already carry the vertical part.
    const pm::Vec3 translation{x + patch.box.min.x, y, z + patch.box.min.z};
    // The patch's first texel in the colour and detail maps.
    const int column = index % patches.columns;
    const int row = index / patches.columns;
    const float du = static_cast<float>(column * kPatchCells) / static_cast<float>(patches.mapWidth);
    const float dv = static_cast<float>(row * kPatchCells) / static_cast<float>(patches.mapHeight);

    const float tangent[4] = {-1.0f, 0.0f, 0.0f, 0.0f};
    device.SetVertexShaderConstants(reg::kTerrainTangent.first, tangent, 1);
    constexpr int kSlots = reg::kTerrainLevelSelectors.count;
    // The loop below writes all three register ranges with one slot number, so they must be
    // equally long.
    static_assert(reg::kTerrainNextLevelSelectors.count == kSlots &&
                  reg::kTerrainMorphFractions.count == kSlots);
    // Slot 0 is the patch's own level and slots 1 to 4 its edges, the same range as the edge code
    // in each grid vertex.
    const std::array<float, kSlots> levels = {patch.level, patch.edgeLevels[0], patch.edgeLevels[1],
                                              patch.edgeLevels[2], patch.edgeLevels[3]};
    for (int slot = 0; slot < kSlots; ++slot) {
        const float level = levels[static_cast<std::size_t>(slot)];
        // The whole part picks the two heights to blend and the rest is the blend factor. Level
        // 1.25 selects levels 1 and 2 with a fraction of 0.25.
        const int whole = static_cast<int>(level);
        const pm::Vec4 current = Selector(whole);
        // From level 3 on there is no further height to blend towards, so both selectors name the
        // same one.
        const pm::Vec4 next = Selector(whole < kMorphLevels - 1 ? whole + 1 : whole);
        const pm::Vec4 fraction{level - static_cast<float>(whole), 0.0f, 0.0f, 0.0f};
        device.SetVertexShaderConstants(reg::kTerrainLevelSelectors.first + slot, &current.x, 1);
        device.SetVertexShaderConstants(reg::kTerrainNextLevelSelectors.first + slot, &next.x, 1);
        device.SetVertexShaderConstants(reg::kTerrainMorphFractions.first + slot, &fraction.x, 1);
    }
    // Scaling comes first so that it does not stretch the translation. Grid steps become 10 world
    // units times the instance's scale, while heights take only sy.
    const pm::Matrix world = pm::Scaling(kCellSize * sx, sy, kCellSize * sz) *
                             pm::Translation(translation.x, translation.y, translation.z);
    const pm::Matrix worldView = world * camera->GetViewMatrix();
    SetTransposed(device, reg::kWorldViewProjection, worldView * camera->GetProjectionMatrix());
    SetTransposed(device, reg::kTerrainTextureOffset, pm::Translation(du, dv, dv));
    SetTransposed(device, reg::kTerrainWorldView, worldView);
    SetTransposed(device, reg::kTerrainWorld, world);

    // The fraction is cut off because indices exist only for whole levels: 2.7 draws with level
    // 2's strip. The clamp keeps the array access within the five levels.
    const int level = std::clamp(static_cast<int>(patch.level), 0, kLevelCount - 1);
    const tbTerrainLevel& record = GetLevels()[static_cast<std::size_t>(level)];
    device.SetStreamSource(1, m_PatchVertices[static_cast<std::size_t>(index)].get(), 0, kStride);
    device.SetIndices(m_LevelIndices[static_cast<std::size_t>(level)].get());
    // The strip's indices address the whole 17 x 17 grid at every level.
    device.DrawIndexedPrimitive(gfx::PrimitiveType::TriangleStrip, 0, 0, kPatchVertices, 0,
                                record.primitiveCount);
    if (tbTerrainStatistics* statistics = TerrainStatistics()) {
        // Includes the degenerate triangles at the strip's joints, so the figure is higher than
        // the number of visible ones.
        statistics->trianglesRendered += record.primitiveCount;
    }
    return 1;
}

// Null stands for an index out of range as well as for a buffer the device refused. The mesh data
// keeps ownership.
gfx::VertexBuffer* tbTerrainMeshDataPlatform::GetPatchVertices(int patch) const {
    return patch >= 0 && static_cast<std::size_t>(patch) < m_PatchVertices.size()
               ? m_PatchVertices[static_cast<std::size_t>(patch)].get()
               : nullptr;
}

// Follows the same rule as GetPatchVertices, with levels 0 to 4 as the valid range.
gfx::IndexBuffer* tbTerrainMeshDataPlatform::GetLevelIndices(int level) const {
    return level >= 0 && level < kLevelCount ? m_LevelIndices[static_cast<std::size_t>(level)].get()
                                             : nullptr;
}

}  // namespace Tamber::Terrain
