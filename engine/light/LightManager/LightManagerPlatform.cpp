/*
 * Keeps the shadow map on the graphics device and runs the pass that fills it.
 * CreateShadowResources, called from the base Initialize, makes the targets and clears them. In a
 * frame RenderShadowMap redirects the device to them, fires Events::kRender so that the lights
 * draw their casters, and restores the device; ApplyShadowMap then binds the result for the
 * receivers. Without a device or complete targets the pass draws nothing and receivers are treated
 * as lit.
 */
#include "engine/light/LightManager/LightManagerPlatform.h"

#include <string>

#include <fmt/format.h>

#include "engine/light/HDR/HDRPlatform.h"
#include "engine/light/LiSPSM/Settings.h"
#include "engine/light/LiSPSM/ShadowScene.h"
#include "engine/material/MaterialManager/IMaterialManager.h"
#include "engine/material/Texture/ITexture.h"
#include "engine/renderstate/Device/DeviceAccess.h"
#include "engine/renderstate/RenderStateManager/IRenderStateManager.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/ShaderRegisters.h"
#include "platform/image/TextureFiles.h"
#include "platform/input/VirtualKeys.h"
#include "platform/math/Matrix.h"
#include "platform/os/Log.h"

namespace Tamber::Light {

using platform::gfx::Format;
using platform::gfx::SamplerState;
using platform::gfx::TextureFilter;

namespace {

// Serves as clear colour and as texel: in the R32F map it reads as 1.0, the farthest depth, so an
// untouched texel shadows nothing.
constexpr platform::gfx::Color32 kWhite = 0xFFFFFFFFu;

// Carries every position to (0, 0, 0, 1): the centre of the shadow map at
// depth 0, lit whatever the map holds. An all-zero matrix would leave the
// receivers' shaders dividing by a zero w.
platform::math::Matrix AlwaysLitViewToLight() {
    platform::math::Matrix m;
    for (auto& row : m.m) {
        for (float& value : row) {
            value = 0.0f;
        }
    }
    // Only the constant term of w is left: (5, 2, -3, 1) becomes (0, 0, 0, 1).
    m.m[3][3] = 1.0f;
    return m;
}

}  // namespace

// Defined here and not in the header, where LiSPSM::Settings is only declared; the unique_ptr
// member needs the complete type.
tbLightManagerPlatform::tbLightManagerPlatform() = default;

tbLightManagerPlatform::~tbLightManagerPlatform() {
    // Repeats harmlessly after Shutdown, as the pointers are then already empty.
    ReleaseShadowTargets();
}

int tbLightManagerPlatform::Initialize() {
    // Runs CreateShadowResources through the virtual call, so the targets are made before the
    // viewport is set. Both take their size from the same setting and have to agree.
    tbLightManager::Initialize();
    const int size = LiSPSM::CurrentSettingsValues().shadowMapSize;
    m_ShadowViewport = platform::gfx::Viewport{0, 0, size, size, 0.0f, 1.0f};
    return 1;
}

int tbLightManagerPlatform::CreateShadowResources() {
    m_ShadowSettings = std::make_unique<LiSPSM::Settings>();
    LiSPSM::InitShadowScene();
    CreateShadowTargets();
    platform::gfx::Device* device = RenderState::GetDeviceOrReport();
    // Clears the new map once so that it holds far depth even if it is sampled before the first
    // shadow pass. The device's own targets and viewport are saved first and put back afterwards.
    if (device != nullptr && m_ShadowSurface != nullptr) {
        platform::gfx::Surface* savedTarget = device->GetRenderTarget(0);
        platform::gfx::Surface* savedDepth = device->GetDepthStencil();
        const platform::gfx::Viewport savedViewport = device->GetViewport();
        device->SetRenderTarget(0, m_ShadowSurface);
        device->SetDepthStencil(m_ShadowDepth.get());
        device->Clear(platform::gfx::kClearTarget | platform::gfx::kClearDepth, kWhite, 1.0f, 0);
        device->SetRenderTarget(0, savedTarget);
        device->SetDepthStencil(savedDepth);
        device->SetViewport(savedViewport);
    }
    // Set even without a device or targets, so receivers start out lit.
    RenderState::tbIRenderStateManager::GetInstance()->SetViewToLightMatrix(AlwaysLitViewToLight());
    return 1;
}

int tbLightManagerPlatform::CreateShadowTargets() {
    platform::gfx::Device* device = RenderState::GetDeviceOrReport();
    if (device == nullptr) {
        return 1;
    }
    // Frees the old targets before making new ones, so a repeated call does not hold two sets at
    // once.
    ReleaseShadowTargets();
    const int size = LiSPSM::CurrentSettingsValues().shadowMapSize;
    m_ShadowTexture = device->CreateTexture(size, size, 1, Format::R32F, platform::gfx::Usage::RenderTarget);
    m_ShadowDepth = device->CreateDepthStencil(size, size, Format::D24S8, 0);
    // A borrowed pointer to level 0 of the texture; it is valid only as long as m_ShadowTexture
    // lives.
    m_ShadowSurface = m_ShadowTexture != nullptr ? m_ShadowTexture->Level(0) : nullptr;
    // Either one missing is enough to switch the pass off, since RenderShadowMap requires both the
    // surface and the depth buffer. The call still returns 1.
    if (m_ShadowTexture == nullptr || m_ShadowDepth == nullptr) {
        platform::os::LogWarningOnce("shadow-targets", "Shadows are off: the shadow map cannot be made");
    }
    m_WhiteTexture = device->CreateTexture(1, 1, 1, Format::A8R8G8B8, platform::gfx::Usage::Default);
    if (m_WhiteTexture != nullptr) {
        m_WhiteTexture->Upload(0, platform::gfx::CubeFace::PositiveX, &kWhite, 4, 4);
    }
    return 1;
}

int tbLightManagerPlatform::ReleaseShadowTargets() {
    // Cleared together with the texture that it points into, so the null tests elsewhere stay
    // reliable.
    m_ShadowSurface = nullptr;
    m_ShadowTexture.reset();
    m_ShadowDepth.reset();
    m_WhiteTexture.reset();
    return 1;
}

int tbLightManagerPlatform::RenderShadowMap(std::uintptr_t) {
    platform::gfx::Device* device = RenderState::GetDeviceOrReport();
    if (device == nullptr) {
        return 1;
    }
    // Evaluated on each call, so SetShadowsEnabled takes effect at the next frame without remaking
    // the targets.
    const bool draw = GetShadowsEnabled() && m_ShadowSurface != nullptr && m_ShadowDepth != nullptr;
    if (!draw) {
        // The lights still close their frame (their lit instances are
        // forgotten); with shadows off their casters are not drawn and the
        // receivers see everything lit.
        Fire(Events::kRender);
        RenderState::tbIRenderStateManager::GetInstance()->SetViewToLightMatrix(AlwaysLitViewToLight());
        return 1;
    }
    const platform::gfx::Viewport savedViewport = device->GetViewport();
    platform::gfx::Surface* savedTarget = device->GetRenderTarget(0);
    platform::gfx::Surface* savedDepth = device->GetDepthStencil();
    device->SetRenderTarget(0, m_ShadowSurface);
    device->SetDepthStencil(m_ShadowDepth.get());
    // Set after the targets, so that a viewport change caused by binding a target cannot replace
    // it. The restore below keeps the same order.
    device->SetViewport(m_ShadowViewport);
    // Colour and depth are both cleared: casters of the previous frame would otherwise leave their
    // shadows, or hide new casters in the depth test.
    device->Clear(platform::gfx::kClearTarget | platform::gfx::kClearDepth, kWhite, 1.0f, 0);
    // The flag must enclose the event exactly, because casters are drawn only while it is true.
    m_DrawingShadowPass = true;
    Fire(Events::kRender);
    m_DrawingShadowPass = false;
    device->SetRenderTarget(0, savedTarget);
    device->SetDepthStencil(savedDepth);
    device->SetViewport(savedViewport);
    // Needs both the setting and the held key, and comes after the restore, when the shadow map is
    // no longer the bound target. While the key stays down the dump is repeated in each pass.
    if (m_Settings.debugDumps && IsDebugKeyHeld(platform::input::vk::kF1)) {
        SaveShadowMap();
    }
    return 1;
}

// Uses the device and m_ShadowSurface without a test; RenderShadowMap has checked both before it
// calls this.
void tbLightManagerPlatform::SaveShadowMap() {
    platform::gfx::Device* device = RenderState::GetDeviceOrReport();
    const std::filesystem::path folder = DebugDumpFolder();
    // An empty path means there is no folder to write to, so the dump is skipped silently.
    if (folder.empty()) {
        return;
    }
    const std::pair<const char*, platform::image::FileFormat> files[] = {
        {"shadow_1_LispSM.dds", platform::image::FileFormat::Dds},
        {"shadow_1_LispSM.tga", platform::image::FileFormat::Tga}};
    for (const auto& [name, format] : files) {
        std::string error;
        // A failure is logged and the loop goes on, so one format can still be saved when the
        // other fails.
        if (!platform::image::SaveSurfaceToFile(*device, *m_ShadowSurface, folder / name, format, error)) {
            platform::os::LogWarningOnce("shadow-dump", fmt::format("The shadow map dump failed: {}", error));
        }
    }
}

int tbLightManagerPlatform::ApplyShadowMap(std::uintptr_t) {
    platform::gfx::Device* device = RenderState::GetDeviceOrReport();
    if (device == nullptr) {
        return 1;
    }
    Material::tbIMaterialManager* materials = Material::tbIMaterialManager::GetInstance();
    const int stage = materials->GetNextTextureStage();
    // The white texture stands in when shadows are off or the map is missing, so the stage is not
    // left with an earlier texture.
    platform::gfx::Texture* shadowMap =
        GetShadowsEnabled() && m_ShadowTexture != nullptr ? m_ShadowTexture.get() : m_WhiteTexture.get();
    device->SetTexture(stage, shadowMap);
    for (SamplerState state : {SamplerState::MipFilter, SamplerState::MinFilter, SamplerState::MagFilter}) {
        device->SetSamplerState(stage, state, static_cast<std::uint32_t>(TextureFilter::Linear));
    }
    // Claims the stage: if 3 was free, the map is bound at 3 and the next texture goes to 4.
    // Without this the next one would replace the shadow map.
    materials->SetNextTextureStage(stage + 1);
    if (Material::tbITexture* staticMap = GetStaticShadowMap()) {
        staticMap->Apply(0);
        // The transpose puts one column of the stored matrix in each of the four registers, so
        // m[3][0] arrives as the last component of the first. A shader can then form each output
        // component with one dot product.
        const platform::math::Matrix transposed = platform::math::Transpose(GetShadowMatrix());
        device->SetVertexShaderConstants(platform::gfx::registers::kWorldToLight.first, &transposed.m[0][0],
                                         4);
    }
    return 1;
}

int tbLightManagerPlatform::Shutdown() {
    // Comes first so that Events::kShutdown is fired and the lights are destroyed while the shadow
    // targets and the shadow scene still exist.
    tbLightManager::Shutdown();
    m_ShadowSettings.reset();
    ReleaseShadowTargets();
    LiSPSM::ReleaseShadowScene();
    return 1;
}

}  // namespace Tamber::Light
