/*
 * Draws the water surface by mixing the reflection and refraction targets through an animated bump
 * map and a Fresnel texture. Create gathers the textures, the grid and the shaders; Update then
 * works out the world matrix, the bump matrices and the bump frame from the renderer's camera copy
 * and the water record; Draw binds all of it and issues one indexed draw. Update must therefore
 * follow the renderer's camera copy, and Draw must follow the filling of both pass targets.
 */
#include "engine/water/WaterSurface/WaterSurface.h"

#include <fmt/format.h>

#include <cmath>
#include <cstring>
#include <numbers>

#include "engine/core/Root/Tamber.h"
#include "engine/material/MaterialManager/IMaterialManager.h"
#include "engine/material/Shader/ShaderPlatform.h"
#include "engine/material/Texture/TexturePlatform.h"
#include "engine/water/WaterRecord/WaterRecord.h"
#include "engine/water/WaterRenderer/WaterPasses.h"
#include "engine/water/WaterRenderer/WaterRenderer.h"
#include "engine/water/WaterSurface/WaterGrid.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/ShaderRegisters.h"
#include "platform/math/Matrix.h"
#include "platform/os/Files.h"
#include "platform/os/Log.h"
#include "platform/os/Paths.h"
#include "platform/os/Text.h"

namespace Tamber::Water {

namespace gfx = platform::gfx;
namespace pm = platform::math;
namespace reg = gfx::registers;

namespace {

// The stages the surface samples.
constexpr int kBumpStage = 0;
constexpr int kReflectionStage = 1;
constexpr int kRefractionStage = 2;
constexpr int kFresnelStage = 3;

// Fog from view depth 128 (none) to 1,024 (all).
constexpr float kFogSlope = -0.0011160714784637094f;
// Gives a factor of 1 where there is no fog: at depth 128 it is -0.142857 + 1.142857 = 1, and at
// 1,024 it is 0.
constexpr float kFogBias = 1.1428571939468384f;

// The least scale of the grid, for a camera at or below height 0.
constexpr float kLeastGridScale = 1e-10f;

constexpr int kFailed = static_cast<int>(0x80004005u);

std::uint32_t Value(auto enumeration) {
    return static_cast<std::uint32_t>(enumeration);
}

void SetAddress(gfx::Device& device, int stage, gfx::TextureAddress address) {
    device.SetSamplerState(stage, gfx::SamplerState::AddressU, Value(address));
    device.SetSamplerState(stage, gfx::SamplerState::AddressV, Value(address));
}

// `mips` is false for stages whose mip filter should be left as it is.
void SetLinear(gfx::Device& device, int stage, bool mips) {
    device.SetSamplerState(stage, gfx::SamplerState::MinFilter, Value(gfx::TextureFilter::Linear));
    device.SetSamplerState(stage, gfx::SamplerState::MagFilter, Value(gfx::TextureFilter::Linear));
    if (mips) {
        device.SetSamplerState(stage, gfx::SamplerState::MipFilter, Value(gfx::TextureFilter::Linear));
    }
}

// Packs the upper-left 2 x 2 of a matrix row by row into one shader register; a sign of -1
// reverses the offset it produces.
pm::Vec4 TopLeft(const pm::Matrix& m, float sign = 1.0f) {
    return {sign * m.m[0][0], sign * m.m[0][1], sign * m.m[1][0], sign * m.m[1][1]};
}

}  // namespace

CWater::~CWater() {
    Release();
}

// A missing Fresnel texture or missing bump frames do not fail the surface, whereas a missing grid
// or shader does. The error text is filled only in those fatal cases.
int CWater::Create(std::string& error) {
    if (auto* fresnel = dynamic_cast<Material::tbTexturePlatform*>(
            Material::tbIMaterialManager::GetInstance()->FindTexture(L"Fresnel"))) {
        m_Fresnel = fresnel->GetDeviceTexture();
    }
    LoadBumpFrames();
    const int grid = CreateGrid(error);
    return grid < 0 ? grid : CreateShaders(error);
}

// A file that cannot be found or read ends the loading, while one that is too short or whose
// texture cannot be made costs only its own frame. Slots that are not filled keep a null texture,
// which Draw binds as it is.
void CWater::LoadBumpFrames() {
    gfx::Device& device = m_Renderer.GetDevice();
    for (int frame = 0; frame < kBumpFrameCount; ++frame) {
        const std::wstring name = BumpFrameName(frame);
        const std::string source = platform::os::ToUtf8(name);
        const platform::os::PathResult path = platform::os::ResolveDataPath(name);
        std::string error;
        const auto bytes = path.ok ? platform::os::ReadWholeFile(path.path, error) : std::nullopt;
        if (!bytes) {
            // The later frames stay empty as well: they are drawn without bumps.
            platform::os::LogWarningOnce(source, "Bump File Not Found: " + source);
            return;
        }
        tbBumpLevels levels;
        if (!DecodeBumpFrame(*bytes, source, levels, error)) {
            platform::os::LogWarningOnce(source, error);
            continue;
        }
        // V8U8 holds two signed bytes per texel, matching the slope pairs in the files, so the
        // levels are uploaded without conversion.
        auto texture = device.CreateTexture(kBumpFrameEdge, kBumpFrameEdge, kBumpFrameLevels,
                                            gfx::Format::V8U8, gfx::Usage::Default);
        if (texture == nullptr) {
            platform::os::LogWarningOnce(source, source + ": the bump texture cannot be made");
            continue;
        }
        for (int level = 0; level < kBumpFrameLevels; ++level) {
            // The last two arguments are the bytes of one row and of the whole level: level 1 has
            // 64 x 2 = 128 and 8,192.
            texture->Upload(level, gfx::CubeFace::PositiveX, levels[static_cast<std::size_t>(level)].data(),
                            (kBumpFrameEdge >> level) * kBumpTexelBytes,
                            static_cast<int>(BumpLevelSize(level)));
        }
        m_BumpTextures[static_cast<std::size_t>(frame)] = std::move(texture);
    }
}

// Builds the grid once for the renderer's fixed field of view and its aspect, and copies it into
// static buffers. Later camera movement changes only the world matrix, never these vertices.
int CWater::CreateGrid(std::string& error) {
    const tbWaterGrid grid = BuildWaterGrid(tbWaterRenderer::kFieldOfView, m_Renderer.GetAspect());
    gfx::Device& device = m_Renderer.GetDevice();
    const std::size_t vertexBytes = grid.vertices.size() * sizeof(pm::Vec3);
    const std::size_t indexBytes = grid.indices.size() * sizeof(std::uint16_t);
    m_Vertices = device.CreateVertexBuffer(vertexBytes, gfx::BufferUsage::Static);
    m_Indices = device.CreateIndexBuffer(indexBytes, gfx::IndexFormat::Index16, gfx::BufferUsage::Static);
    const gfx::VertexElement position{0, 0, gfx::DeclType::Float3, gfx::DeclUsage::Position, 0};
    m_Declaration = device.CreateVertexDeclaration({&position, 1});
    // A buffer that was not made is not locked, so one check below covers failed creation and
    // failed locking alike.
    void* vertices = m_Vertices != nullptr ? m_Vertices->Lock() : nullptr;
    void* indices = m_Indices != nullptr ? m_Indices->Lock() : nullptr;
    if (vertices == nullptr || indices == nullptr || m_Declaration == nullptr) {
        error = "the water grid's buffers cannot be made";
        return kFailed;
    }
    std::memcpy(vertices, grid.vertices.data(), vertexBytes);
    std::memcpy(indices, grid.indices.data(), indexBytes);
    m_Vertices->Unlock();
    m_Indices->Unlock();
    // Draw takes its vertex and triangle counts from these, since the grid itself is gone when
    // this method returns.
    m_VertexCount = static_cast<int>(grid.vertices.size());
    m_IndexCount = static_cast<int>(grid.indices.size());
    return 0;
}

// A dynamic_cast of null gives null, so a shader that is absent and one of another type end in the
// same error.
int CWater::CreateShaders(std::string& error) {
    const Material::tbIMaterialManager* materials = Material::tbIMaterialManager::GetInstance();
    const auto* vertex =
        dynamic_cast<Material::tbShaderPlatform*>(materials->FindShader(L"Water Vertex Shader"));
    const auto* pixel =
        dynamic_cast<Material::tbShaderPlatform*>(materials->FindShader(L"Water Pixel Shader"));
    m_VertexShader = vertex != nullptr ? vertex->GetVertexShader() : nullptr;
    m_PixelShader = pixel != nullptr ? pixel->GetPixelShader() : nullptr;
    if (m_VertexShader == nullptr || m_PixelShader == nullptr) {
        error = "the water shaders are missing";
        return kFailed;
    }
    return 0;
}

// Drops what this class made through the device. The Fresnel texture and the shaders were looked
// up in the material manager and are left alone. Resetting an empty pointer does nothing, so the
// destructor may call this again.
void CWater::Release() {
    m_Declaration.reset();
    m_Vertices.reset();
    m_Indices.reset();
    for (auto& texture : m_BumpTextures) {
        texture.reset();
    }
}

void CWater::Update() {
    UpdateBumpMatrices();
    UpdateBumpFrame();
    const tbWaterRecord& record = m_Renderer.GetRecord();
    const pm::Vec3& position = m_Renderer.GetCameraPosition();
    const pm::Vec3& direction = m_Renderer.GetCameraDirection();
    // The grid was built for a camera one unit up, so scaling by the camera's y makes it fit the
    // view: at y = 20 the far row moves from 258.56 to 5,171.2. The lower bound keeps the matrix
    // from collapsing or turning over.
    const float scale = std::max(position.y, kLeastGridScale);
    // Scales, then turns, then moves the grid under the camera at the water's height. Only the
    // heading is followed, not the pitch: looking along +x gives a turn of π/2. It is transposed
    // here because SetConstants uploads it as it stands.
    m_World =
        pm::Transpose(pm::Scaling(scale, scale, scale) * pm::RotationY(std::atan2(direction.x, direction.z)) *
                      pm::Translation(position.x, record.height, position.z));
}

void CWater::UpdateBumpMatrices() {
    const tbWaterRecord& record = m_Renderer.GetRecord();
    const pm::Vec3& direction = m_Renderer.GetCameraDirection();
    // Turns the bump offsets with the camera's heading, so they keep their direction relative to
    // the view. Looking along +z gives π/2 - π/2 = 0, no turn.
    const pm::Matrix turn =
        pm::RotationZ(std::atan2(direction.z, direction.x) - std::numbers::pi_v<float> / 2.0f);
    auto scaled = [](float s) { return pm::Scaling(s, s, s); };
    // The last factor halves the first column: a scale of 0.1 without a turn gives (0.05, 0, 0,
    // 0.1).
    m_ReflectionBump = TopLeft(scaled(record.reflectionBumpScale) * turn * pm::Scaling(0.5f, 1.0f, 1.0f));
    // The minus sign pushes the refraction the opposite way from the reflection for the same
    // slope.
    m_RefractionBump = TopLeft(scaled(record.refractionBumpScale) * turn, -1.0f);
    m_FresnelBump = TopLeft(scaled(record.fresnelBumpScale) * turn);
}

// The clock is a reference to the shared time, so assigning to it carries the animation on beyond
// this surface. The frame is chosen after the advance and stays within 0 to 16, which makes it a
// valid index in Draw.
void CWater::UpdateBumpFrame() {
    const tbWaterRecord& record = m_Renderer.GetRecord();
    float& clock = WaterBumpClock();
    clock =
        AdvanceBumpClock(clock, Tamber::GetInstance()->GetFrameDelta(), record.bumpSpeed, record.bumpPeriod);
    m_BumpFrame = BumpFrameAt(clock, record.bumpPeriod);
}

void CWater::SetConstants() {
    gfx::Device& device = m_Renderer.GetDevice();
    const tbWaterRecord& record = m_Renderer.GetRecord();
    const pm::Vec4& sun = m_Renderer.GetSunDirection();
    const pm::Vec3& camera = m_Renderer.GetCameraPosition();
    // Transposed for the shader's register layout, as the world matrix already was in Update.
    const pm::Matrix viewProjection = pm::Transpose(m_Renderer.GetViewProjectionMatrix());
    device.SetVertexShaderConstants(reg::kWaterViewProjection.first, &viewProjection.m[0][0], 4);
    device.SetVertexShaderConstants(reg::kWaterWorld.first, &m_World.m[0][0], 4);
    const pm::Vec4 vertexConstants[] = {
        {1.0f, -1.0f, -1.0f, 0.5f},
        {record.bumpScale, record.bumpOffset, record.bumpThird, 1.0f},
        {camera.x, camera.y, camera.z, 0.5f},
        {kFogSlope, kFogBias, 0.0f, 0.0f},
    };
    // One call fills four consecutive registers from the array. The assertion below stops the
    // build if the register numbers ever cease to follow one another in this order.
    device.SetVertexShaderConstants(reg::kWaterSigns.first, &vertexConstants[0].x, 4);
    static_assert(reg::kWaterSigns.first + 1 == reg::kWaterBumpCoordinates.first &&
                  reg::kWaterBumpCoordinates.first + 1 == reg::kWaterCameraPosition.first &&
                  reg::kWaterCameraPosition.first + 1 == reg::kWaterFog.first);
    // Maps direction parts from -1..1 to 0..1, with x reversed and z before y. A sun straight up,
    // (0, 1, 0), gives (0.5, 0.5, 1).
    const pm::Vec4 sunConstants[] = {
        {0.5f - 0.5f * sun.x, 0.5f + 0.5f * sun.z, 0.5f + 0.5f * sun.y, 0.497f},
        {sun.x, sun.y, sun.z, 32.0f},
    };
    device.SetVertexShaderConstants(reg::kWaterSunColor.first, &sunConstants[0].x, 2);
    static_assert(reg::kWaterSunColor.first + 1 == reg::kWaterSun.first);
    device.SetPixelShaderConstants(reg::kWaterReflectionBump.first, &m_ReflectionBump.x, 1);
    device.SetPixelShaderConstants(reg::kWaterRefractionBump.first, &m_RefractionBump.x, 1);
    device.SetPixelShaderConstants(reg::kWaterFresnelBump.first, &m_FresnelBump.x, 1);
    // Whole numbers 0 to 255, as the fog colour's bytes took them.
    const pm::Vec4 fog{std::trunc(record.fogColour[0]) / 255.0f, std::trunc(record.fogColour[1]) / 255.0f,
                       std::trunc(record.fogColour[2]) / 255.0f, 1.0f};
    // A channel of 127.8 is sent as 127 / 255, about 0.498.
    device.SetPixelShaderConstants(reg::kWaterFogColor.first, &fog.x, 1);
}

// Expects both passes to exist, which holds because the renderer makes the surface only after
// their targets and DrawWater does nothing without a surface.
void CWater::Draw() {
    gfx::Device& device = m_Renderer.GetDevice();
    device.SetRenderState(gfx::RenderState::AlphaBlendEnable, 1);
    device.SetRenderState(gfx::RenderState::SourceBlend, Value(gfx::Blend::SourceAlpha));
    device.SetRenderState(gfx::RenderState::DestinationBlend, Value(gfx::Blend::InverseSourceAlpha));
    // The grid's triangles run clockwise seen from above, so this culling shows the water from
    // above only.
    device.SetRenderState(gfx::RenderState::CullMode, Value(gfx::Cull::CounterClockwise));
    device.SetRenderState(gfx::RenderState::FogEnable, 1);

    device.SetTexture(kBumpStage, m_BumpTextures[static_cast<std::size_t>(m_BumpFrame)].get());
    SetAddress(device, kBumpStage, gfx::TextureAddress::Wrap);
    SetLinear(device, kBumpStage, true);
    device.SetSamplerState(kBumpStage, gfx::SamplerState::MaxAnisotropy, 4);
    device.SetTexture(kReflectionStage, m_Renderer.GetReflection()->GetTarget().GetTexture());
    device.SetTexture(kRefractionStage, m_Renderer.GetRefraction()->GetTarget().GetTexture());
    device.SetTexture(kFresnelStage, m_Fresnel);
    for (int stage : {kReflectionStage, kRefractionStage, kFresnelStage}) {
        // Clamping keeps a lookup that the bumps push past the edge from fetching the opposite
        // side of the image.
        SetAddress(device, stage, gfx::TextureAddress::Clamp);
        // The pass targets have a single level, so there are no mips to filter between.
        SetLinear(device, stage, false);
    }
    SetConstants();

    device.SetVertexDeclaration(m_Declaration.get());
    device.SetVertexShader(m_VertexShader);
    device.SetPixelShader(m_PixelShader);
    device.SetStreamSource(0, m_Vertices.get(), 0, sizeof(pm::Vec3));
    device.SetIndices(m_Indices.get());
    // Three indices make a triangle: the renderer's field of view gives 42 rows, hence 41 x 28 x 2
    // = 2,296 triangles.
    device.DrawIndexedPrimitive(gfx::PrimitiveType::TriangleList, 0, 0, m_VertexCount, 0, m_IndexCount / 3);

    // Unbound too, so that the next passes never draw into a texture being read.
    for (int stage : {kReflectionStage, kRefractionStage, kFresnelStage}) {
        SetAddress(device, stage, gfx::TextureAddress::Wrap);
        device.SetTexture(stage, nullptr);
    }
    // Blending and fog are switched off again so that they do not carry over into what is drawn
    // next.
    device.SetRenderState(gfx::RenderState::AlphaBlendEnable, 0);
    device.SetRenderState(gfx::RenderState::FogEnable, 0);
}

}  // namespace Tamber::Water
