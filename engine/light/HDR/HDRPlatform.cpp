/*
 * Owns the resources of the HDR chain and prepares each frame for it. LoadEffect picks formats and
 * sample counts, loads the effect and has CreateDeviceObjects build the render targets; IsActive
 * reports true only once that has succeeded and the chain is enabled. Per frame, Update passes
 * camera and light data to the effect and BeginScene redirects drawing into the HDR target,
 * leaving the old targets in members for Render to restore. ReleaseDeviceObjects drops the targets
 * but keeps the effect, so they can be made again.
 */
#include "engine/light/HDR/HDRPlatform.h"

#include <string>

#include <fmt/format.h>

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/ICameraManager.h"
#include "engine/core/Root/Tamber.h"
#include "engine/light/Glare/GlareLibrary.h"
#include "engine/renderstate/Device/DeviceAccess.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/Effect.h"
#include "platform/math/Vector.h"
#include "platform/os/Log.h"

namespace Tamber::Light {

using platform::gfx::Format;
using platform::gfx::Usage;

namespace {

// The quad's vertices: pre-transformed position and one coordinate pair.
constexpr platform::gfx::VertexElement kQuadElements[] = {
    {0, 0, platform::gfx::DeclType::Float4, platform::gfx::DeclUsage::PositionTransformed, 0},
    {0, 16, platform::gfx::DeclType::Float2, platform::gfx::DeclUsage::TexCoord, 0},
};

// Returns the first channel of the top left texel, which is the whole content of a 1 x 1 luminance
// target. On failure `value` is left untouched.
bool ReadOneTexel(platform::gfx::Texture* texture, float& value) {
    platform::gfx::Device* device = RenderState::GetDeviceOrReport();
    if (device == nullptr || texture == nullptr) {
        return false;
    }
    std::vector<float> rgba;
    if (!device->ReadPixelsFloat(texture->Level(0), platform::gfx::Rect{0, 0, 1, 1}, rgba) || rgba.empty()) {
        return false;
    }
    value = rgba[0];
    return true;
}

}  // namespace

// The result is not needed here: after a failure the object still exists, with IsActive false. The
// member defaults, such as the glare type LoadEffect uses as an index, are already set at this
// point.
tbHDRPlatform::tbHDRPlatform() {
    LoadEffect();
}

tbHDRPlatform::~tbHDRPlatform() {
    ReleaseDeviceObjects();
    m_QuadDeclaration.reset();
    m_Effect.reset();
}

void tbHDRPlatform::ChooseFormats(platform::gfx::Device& device) {
    m_LuminanceFormat =
        device.SupportsFormat(Format::R16F, Usage::RenderTarget) ? Format::R16F : Format::R32F;
    // The highest of 2 to 16 samples the float scene target allows; our
    // device has no quality levels.
    const int samples = device.MaxSamples(Format::A16B16G16R16F);
    // Limits the count to 16 and treats fewer than 2 samples as none: 32 gives 16, 8 gives 8, and
    // 1 gives 0, which turns multisampling off.
    m_MultisampleType = samples >= 2 ? (samples > 16 ? 16 : samples) : 0;
    m_MultisampleQuality = 0;
    m_UseMultisampling = m_MultisampleType != 0;
    // A depth format serves when it takes as many samples as the scene target.
    const int needed = m_MultisampleType;
    m_DepthD16 = device.MaxSamples(Format::D16) >= needed && device.MaxSamples(Format::D16) > 0;
    m_DepthD32 = device.MaxSamples(Format::D32) >= needed && device.MaxSamples(Format::D32) > 0;
    m_DepthD24X8 = device.MaxSamples(Format::D24X8) >= needed && device.MaxSamples(Format::D24X8) > 0;
}

// The formats have to be chosen before CreateDeviceObjects, which uses the luminance format and
// sample count. The two scales are set even when the targets fail, because the effect outlives
// them and a later CreateDeviceObjects does not set them.
int tbHDRPlatform::LoadEffect() {
    platform::gfx::Device* device = RenderState::GetDeviceOrReport();
    if (device == nullptr) {
        return 0;
    }
    ChooseFormats(*device);
    m_GlareDef = kGlareLibrary[static_cast<std::size_t>(m_GlareType)];
    std::string error;
    m_Effect = platform::gfx::Effect::LoadFile(*device, kEffectName, error);
    if (m_Effect == nullptr) {
        platform::os::LogWarningOnce("hdr-effect", fmt::format("HDR is off: {}", error));
        return 0;
    }
    m_QuadDeclaration = device->CreateVertexDeclaration(kQuadElements);
    const int created = CreateDeviceObjects();
    m_Effect->SetFloat("g_fBloomScale", 1.0f);
    m_Effect->SetFloat("g_fStarScale", 0.5f);
    return created;
}

int tbHDRPlatform::FailDeviceObjects(std::string_view what) {
    // Targets made before the failing one are released too, so the chain never holds a partial
    // set.
    ReleaseDeviceObjects();
    platform::os::LogWarningOnce("hdr-targets",
                                 fmt::format("HDR is off: the {} target cannot be made", what));
    return 0;
}

int tbHDRPlatform::CreateDeviceObjects() {
    platform::gfx::Device* device = RenderState::GetDeviceOrReport();
    if (device == nullptr) {
        return 0;
    }
    // Makes the method repeatable: old targets go before new ones are made, and the ready flag
    // stays false until the end.
    ReleaseDeviceObjects();
    platform::gfx::Surface* backBuffer = device->BackBuffer();
    if (backBuffer == nullptr) {
        return FailDeviceObjects("back buffer");
    }
    const int width = backBuffer->Width();
    const int height = backBuffer->Height();

    // Worked out anew on each call, so an earlier fallback does not stick. If the colour or depth
    // surface cannot be made, both are dropped and the scene is drawn without multisampling; this
    // is not treated as a failure.
    m_UseMultisampling = m_MultisampleType != 0 && (m_DepthD16 || m_DepthD32 || m_DepthD24X8);
    if (m_UseMultisampling) {
        const Format depth = m_DepthD16 ? Format::D16 : (m_DepthD32 ? Format::D32 : Format::D24X8);
        m_MultisampledColor =
            device->CreateRenderTarget(width, height, Format::A16B16G16R16F, m_MultisampleType);
        if (m_MultisampledColor != nullptr) {
            m_MultisampledDepth = device->CreateDepthStencil(width, height, depth, m_MultisampleType);
        }
        if (m_MultisampledColor == nullptr || m_MultisampledDepth == nullptr) {
            m_MultisampledColor.reset();
            m_MultisampledDepth.reset();
            m_UseMultisampling = false;
        }
    }

    m_Crop = CropSize(width, height);
    // The sizes follow from the crop: 1280 x 720 gives quarters of 320 x 180 and eighths of 160 x
    // 90. The + 2 on some targets below adds a one-texel margin per side, as in 322 x 182, which
    // scissored passes leave undrawn.
    const int quarterW = m_Crop.width / 4;
    const int quarterH = m_Crop.height / 4;
    const int eighthW = m_Crop.width / 8;
    const int eighthH = m_Crop.height / 8;
    auto make = [&](std::unique_ptr<platform::gfx::Texture>& texture, int w, int h, Format format) {
        texture = device->CreateTexture(w, h, 1, format, Usage::RenderTarget);
        return texture != nullptr;
    };
    if (!make(m_Scene, width, height, Format::A16B16G16R16F)) {
        return FailDeviceObjects("scene");
    }
    if (!make(m_ScaledScene, quarterW, quarterH, Format::A16B16G16R16F)) {
        return FailDeviceObjects("scaled scene");
    }
    if (!make(m_BrightPass, quarterW + 2, quarterH + 2, Format::A8R8G8B8)) {
        return FailDeviceObjects("bright pass");
    }
    if (!make(m_StarSource, quarterW + 2, quarterH + 2, Format::A8R8G8B8)) {
        return FailDeviceObjects("star source");
    }
    if (!make(m_BloomSource, eighthW + 2, eighthH + 2, Format::A8R8G8B8)) {
        return FailDeviceObjects("bloom source");
    }
    if (!make(m_AdaptedCurrent, 1, 1, m_LuminanceFormat) || !make(m_AdaptedLast, 1, 1, m_LuminanceFormat)) {
        return FailDeviceObjects("adapted luminance");
    }
    for (int i = 0; i < kToneMapCount; ++i) {
        const int size = 1 << (2 * i);
        if (!make(m_ToneMaps[static_cast<std::size_t>(i)], size, size, m_LuminanceFormat)) {
            return FailDeviceObjects("tone map");
        }
    }
    if (!make(m_Blooms[1], eighthW + 2, eighthH + 2, Format::A8R8G8B8) ||
        !make(m_Blooms[2], eighthW + 2, eighthH + 2, Format::A8R8G8B8) ||
        !make(m_Blooms[0], eighthW, eighthH, Format::A8R8G8B8)) {
        return FailDeviceObjects("bloom");
    }
    for (auto& star : m_Stars) {
        if (!make(star, quarterW, quarterH, Format::A16B16G16R16F)) {
            return FailDeviceObjects("star");
        }
    }

    // New targets are zeroed because parts of them are read before being drawn: the first
    // adaptation starts from m_AdaptedLast or its twin, and the blurs can reach the undrawn
    // margins.
    auto fill = [&](const std::unique_ptr<platform::gfx::Texture>& texture) {
        device->ColorFill(texture->Level(0), nullptr, 0);
    };
    fill(m_AdaptedCurrent);
    fill(m_AdaptedLast);
    fill(m_BrightPass);
    fill(m_StarSource);
    fill(m_BloomSource);
    for (const auto& bloom : m_Blooms) {
        fill(bloom);
    }
    fill(m_ScaledScene);
    for (const auto& star : m_Stars) {
        fill(star);
    }
    for (const auto& toneMap : m_ToneMaps) {
        fill(toneMap);
    }
    m_DeviceObjectsReady = true;
    return 1;
}

// The three raw pointers are cleared along with the targets: one points into m_Scene, the others
// to surfaces this class does not own. A Render that follows finds no saved back buffer and
// returns early. Calling this twice does no harm.
int tbHDRPlatform::ReleaseDeviceObjects() {
    m_DeviceObjectsReady = false;
    m_SavedBackBuffer = nullptr;
    m_SavedDepth = nullptr;
    m_SceneSurface = nullptr;
    m_MultisampledColor.reset();
    m_MultisampledDepth.reset();
    m_Scene.reset();
    m_ScaledScene.reset();
    m_BrightPass.reset();
    m_StarSource.reset();
    m_BloomSource.reset();
    m_AdaptedCurrent.reset();
    m_AdaptedLast.reset();
    for (auto& toneMap : m_ToneMaps) {
        toneMap.reset();
    }
    for (auto& bloom : m_Blooms) {
        bloom.reset();
    }
    for (auto& star : m_Stars) {
        star.reset();
    }
    return 1;
}

bool tbHDRPlatform::IsActive() const {
    return m_Enabled && m_Effect != nullptr && m_DeviceObjectsReady;
}

int tbHDRPlatform::SetEnabled(int enabled) {
    m_Enabled = enabled != 0;
    return 1;
}

int tbHDRPlatform::SetMeasureLuminance(int measure) {
    // Only the low byte counts, so 256 is stored as 0 and turns measuring off, while 257 is stored
    // as 1.
    m_MeasureLuminance = static_cast<std::uint8_t>(measure & 0xFF);
    return 1;
}

int tbHDRPlatform::SetMiddleGray(float middleGray) {
    m_MiddleGray = middleGray;
    return 1;
}

void tbHDRPlatform::SetElapsedTimeSource(std::function<float()> source) {
    m_ElapsedTime = std::move(source);
}

int tbHDRPlatform::Update(std::uintptr_t argument) {
    tbHDR::Update(argument);
    // Raised before the effect is checked; Render takes it down when it adapts, giving at most one
    // adaptation per Update.
    m_AdaptationPending = 1;
    if (m_Effect == nullptr) {
        return 1;
    }
    if (const tbICamera* camera = tbICameraManager::GetInstance()->GetActiveCamera()) {
        m_Effect->SetMatrix("g_mProjection", camera->GetProjectionMatrix());
        std::array<platform::math::Vec4, 2> positions{};
        // The lights are kept in world space and moved into view space on each Update. Without an
        // active camera the effect keeps its earlier projection and light positions.
        for (std::size_t i = 0; i < positions.size(); ++i) {
            positions[i] = platform::math::Transform(m_LightPositions[i], camera->GetViewMatrix());
        }
        m_Effect->SetVectorArray("g_avLightPositionView", positions);
    }
    m_Effect->SetBool("g_bEnableToneMap", false);
    m_Effect->SetBool("g_bEnableBlueShift", m_BlueShift != 0);
    m_Effect->SetVectorArray("g_avLightIntensity", m_LightIntensities);
    return 1;
}

int tbHDRPlatform::BeginScene(std::uintptr_t argument) {
    tbHDR::BeginScene(argument);
    if (!IsActive()) {
        return 1;
    }
    platform::gfx::Device* device = RenderState::GetDeviceOrReport();
    if (device == nullptr) {
        return 1;
    }
    // A second BeginScene before Render keeps the first one's back buffer.
    if (m_SavedBackBuffer == nullptr) {
        // Saving again on a second call would record the HDR target as the back buffer, and Render
        // would then draw its result into the wrong surface.
        m_SavedBackBuffer = device->GetRenderTarget(0);
        m_SavedDepth = device->GetDepthStencil();
    }
    // Needed with multisampling as well, since Render resolves the samples into this surface.
    m_SceneSurface = m_Scene->Level(0);
    if (m_UseMultisampling) {
        device->SetRenderTarget(0, m_MultisampledColor.get());
        device->SetDepthStencil(m_MultisampledDepth.get());
    } else {
        device->SetRenderTarget(0, m_SceneSurface);
    }
    return 1;
}

bool tbHDRPlatform::ReadAdaptedLuminance(float& luminance) {
    return ReadOneTexel(m_AdaptedCurrent.get(), luminance);
}

bool tbHDRPlatform::ReadMeasuredLuminance(float& luminance) {
    return ReadOneTexel(m_ToneMaps[0].get(), luminance);
}

platform::gfx::Texture* tbHDRPlatform::GetBloomTexture(int index) const {
    return index >= 0 && index < 3 ? m_Blooms[static_cast<std::size_t>(index)].get() : nullptr;
}

// Index 0 is the merged star, 1 and 2 are work textures, and finished lines start at 4. The result
// is null for an index out of range or while the targets do not exist.
platform::gfx::Texture* tbHDRPlatform::GetStarTexture(int index) const {
    return index >= 0 && index < kStarCount ? m_Stars[static_cast<std::size_t>(index)].get() : nullptr;
}

}  // namespace Tamber::Light
