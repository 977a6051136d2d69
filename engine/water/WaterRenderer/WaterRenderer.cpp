/*
 * Runs one water's frame: UpdatePasses copies the active camera, has the refraction and then the
 * reflection fill their targets, and updates the surface, which DrawWater draws. Control passes
 * back and forth: a pass's RenderPass calls RenderIntoTarget here, which binds the target and
 * calls RenderSceneForPass, which sets up the camera and fires the pass event. The current pass
 * pointer connects them by telling RenderSceneForPass whose matrices to use. CreatePasses has to
 * succeed first, since without a surface both UpdatePasses and DrawWater return early.
 */
#include "engine/water/WaterRenderer/WaterRenderer.h"

#include <fmt/format.h>

#include <filesystem>
#include <string>

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/ICameraManager.h"
#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Root/Tamber.h"
#include "engine/light/LightManager/LightSettings.h"
#include "engine/renderstate/RenderStateManager/IRenderStateManager.h"
#include "engine/water/WaterRecord/WaterRecord.h"
#include "engine/water/WaterSurface/WaterSurface.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/ShaderRegisters.h"
#include "platform/image/TextureFiles.h"
#include "platform/input/VirtualKeys.h"
#include "platform/math/Matrix.h"
#include "platform/os/Log.h"

namespace Tamber::Water {

namespace gfx = platform::gfx;
namespace pm = platform::math;

namespace {

// Direct3D's "unspecified failure", which a water that cannot draw reports.
constexpr int kCreationFailed = static_cast<int>(0x80004005u);

// Does nothing when there is no dump folder or the target has not been created. The two formats
// are tried independently, so a failed .dds still leaves the .png to be written.
void SaveTarget(gfx::Device& device, const tbWaterTarget& target, std::string_view name) {
    const std::filesystem::path folder = Light::DebugDumpFolder();
    if (folder.empty() || target.GetSurface() == nullptr) {
        return;
    }
    for (auto [extension, format] : {std::pair{".dds", platform::image::FileFormat::Dds},
                                     std::pair{".png", platform::image::FileFormat::Png}}) {
        std::string error;
        if (!platform::image::SaveSurfaceToFile(device, *target.GetSurface(),
                                                folder / (std::string(name) + extension), format, error)) {
            platform::os::LogWarningOnce("water dump " + std::string(name), "water dump failed: " + error);
        }
    }
}

}  // namespace

tbWaterRenderer::tbWaterRenderer(gfx::Device& device, tbWaterRecord& record, tbEventManager& passEvents)
    : m_Device(device), m_Record(record), m_PassEvents(passEvents) {}

tbWaterRenderer::~tbWaterRenderer() {
    ReleasePasses();
}

int tbWaterRenderer::CreatePasses() {
    const Tamber* root = Tamber::GetInstance();
    // A screen height of 0 would divide by zero, so the default aspect of 4:3 stays. The aspect
    // has to be settled before the surface is created, because the surface builds its grid from
    // it.
    if (root->GetScreenHeight() > 0) {
        m_Aspect = static_cast<float>(root->GetScreenWidth()) / static_cast<float>(root->GetScreenHeight());
    }
    m_DebugDumps = Light::ReadLightSettings().debugDumps;
    m_Reflection = std::make_unique<CReflection>(*this);
    m_Refraction = std::make_unique<CRefraction>(*this);
    std::string error;
    // The refraction target is not attempted once the reflection's has failed, so the error text
    // belongs to the first failure.
    if (!m_Reflection->CreateTarget(m_Device, error) || !m_Refraction->CreateTarget(m_Device, error)) {
        platform::os::LogWarningOnce("water passes", "the water cannot draw: " + error);
        ReleasePasses();
        return kCreationFailed;
    }
    m_Surface = std::make_unique<CWater>(*this);
    const int created = m_Surface->Create(error);
    if (created < 0) {
        platform::os::LogWarningOnce("water surface", "the water cannot draw: " + error);
        ReleasePasses();
    }
    return created;
}

// Each part is checked before use, so this can run after a partly failed CreatePasses and again
// from the destructor.
void tbWaterRenderer::ReleasePasses() {
    if (m_Refraction != nullptr) {
        m_Refraction->ReleaseTarget();
        m_Refraction.reset();
    }
    if (m_Reflection != nullptr) {
        m_Reflection->ReleaseTarget();
        m_Reflection.reset();
    }
    if (m_Surface != nullptr) {
        m_Surface->Release();
        m_Surface.reset();
    }
}

// Fills the copy that the passes and the surface read for the rest of the frame. Without an active
// camera it returns false and leaves the previous copy as it was.
bool tbWaterRenderer::CopyActiveCamera() {
    const tbICamera* camera = tbICameraManager::GetInstance()->GetActiveCamera();
    if (camera == nullptr) {
        return false;
    }
    m_Position = camera->GetPosition();
    m_Direction = camera->GetDirection();
    m_View = camera->GetViewMatrix();
    m_Projection = camera->GetProjectionMatrix();
    m_ViewProjection = m_View * m_Projection;
    return true;
}

// In stereo the answer is whatever viewport the device has now, so callers must ask before they
// set a viewport of their own.
gfx::Viewport tbWaterRenderer::RestoringViewport() const {
    const Tamber* root = Tamber::GetInstance();
    if (root->IsStereoEnabled()) {
        return m_Device.GetViewport();
    }
    return {0, 0, root->GetScreenWidth(), root->GetScreenHeight(), 0.0f, 1.0f};
}

int tbWaterRenderer::UpdatePasses() {
    if (m_Record.enabled != 1 || m_Surface == nullptr || !CopyActiveCamera()) {
        return 0;
    }
    const gfx::Viewport restore = RestoringViewport();
    RenderState::tbIRenderStateManager* states = RenderState::tbIRenderStateManager::GetInstance();
    states->ApplyStates(0);
    // Set only around the pass, so that RenderSceneForPass takes the pass's matrices during it and
    // the renderer's own camera copy at other times.
    m_CurrentPass = m_Refraction.get();
    m_Refraction->RenderPass();
    m_CurrentPass = nullptr;
    states->ApplyStates(0);
    m_CurrentPass = m_Reflection.get();
    m_Reflection->RenderPass();
    m_CurrentPass = nullptr;
    m_Device.SetViewport(restore);
    // The surface's update reads the camera position and direction copied at the top of this
    // method.
    m_Surface->Update();
    return 0;
}

void tbWaterRenderer::RenderIntoTarget(const tbWaterTarget& target, gfx::Color32 clear, bool drawScene,
                                       tbWaterPass pass, std::string_view dumpName) {
    gfx::Surface* keptTarget = m_Device.GetRenderTarget(0);
    gfx::Surface* keptDepth = m_Device.GetDepthStencil();
    const gfx::Viewport restore = RestoringViewport();
    // The viewport is set after the target because Direct3D 9 resets it to the full surface
    // whenever render target 0 changes; the restore below keeps the same order.
    m_Device.SetRenderTarget(0, target.GetSurface());
    m_Device.SetDepthStencil(target.GetDepth());
    m_Device.SetViewport(target.GetViewport());
    m_Device.Clear(gfx::kClearTarget | gfx::kClearDepth, clear, 1.0f, 0);
    if (drawScene) {
        RenderSceneForPass(pass);
    }
    m_Device.SetRenderTarget(0, keptTarget);
    m_Device.SetDepthStencil(keptDepth);
    m_Device.SetViewport(restore);
    // Saving waits until the previous targets are back, so the surface being read is no longer the
    // one bound for drawing.
    if (m_DebugDumps && Light::IsDebugKeyHeld(platform::input::vk::kF4)) {
        SaveTarget(m_Device, target, dumpName);
    }
}

// Raises the flag of the pass, lends the pass's view and projection to the active camera, and
// fires the event while they are in force. Without an active camera nothing is fired, but the
// flags are still lowered at the end.
int tbWaterRenderer::RenderSceneForPass(tbWaterPass pass) {
    Tamber* root = Tamber::GetInstance();
    if (pass == tbWaterPass::Refraction) {
        const float colour[4] = {m_Record.refractionColour[0], m_Record.refractionColour[1],
                                 m_Record.refractionColour[2], 1.0f};
        // The refraction colour tints the pass through the ambient register.
        m_Device.SetPixelShaderConstants(gfx::registers::kAmbientLight.first, colour, 1);
        root->SetWaterPassFlagB(1);
    } else {
        root->SetWaterPassFlagA(1);
    }
    const ICullFrustum& frustum = m_CurrentPass != nullptr ? *m_CurrentPass : *this;
    tbICamera* camera = tbICameraManager::GetInstance()->GetActiveCamera();
    if (camera != nullptr) {
        // Held by value, because the setters below replace what the camera returns.
        const pm::Matrix keptView = camera->GetViewMatrix();
        const pm::Matrix keptProjection = camera->GetProjectionMatrix();
        camera->SetViewMatrix(frustum.GetViewMatrix());
        camera->SetProjectionMatrix(frustum.GetProjectionMatrix());

        const pm::Plane keptPlane = m_Device.GetClipPlane(0);
        const std::uint32_t keptClipping = m_Device.GetRenderState(gfx::RenderState::ClipPlaneEnable);
        // With vertex shaders Direct3D 9 tests clip planes in clip space, so the plane is built
        // from the matrices the camera has just been given. Setting the camera first is therefore
        // essential.
        m_Device.SetClipPlane(
            0, PassClipPlane(pass, m_Record.height, camera->GetViewMatrix() * camera->GetProjectionMatrix()));
        // The state is a bit mask in Direct3D; bit 0 turns on plane 0.
        m_Device.SetRenderState(gfx::RenderState::ClipPlaneEnable, 1);
        for (int sampler : {0, 1}) {
            m_Device.SetSamplerState(sampler, gfx::SamplerState::AddressU,
                                     static_cast<std::uint32_t>(gfx::TextureAddress::Wrap));
            m_Device.SetSamplerState(sampler, gfx::SamplerState::AddressV,
                                     static_cast<std::uint32_t>(gfx::TextureAddress::Wrap));
            for (gfx::SamplerState filter :
                 {gfx::SamplerState::MinFilter, gfx::SamplerState::MagFilter, gfx::SamplerState::MipFilter}) {
                m_Device.SetSamplerState(sampler, filter,
                                         static_cast<std::uint32_t>(gfx::TextureFilter::Linear));
            }
        }
        // The camera and the clip plane are put back straight after this call, so whatever belongs
        // to the pass has to be drawn by the listeners while it runs.
        m_PassEvents.Fire(
            Events::kApplyQueued |
            (pass == tbWaterPass::Reflection ? Events::kWaterReflectionPass : Events::kWaterRefractionPass));
        m_Device.SetClipPlane(0, keptPlane);
        m_Device.SetRenderState(gfx::RenderState::ClipPlaneEnable, keptClipping);
        camera->SetViewMatrix(keptView);
        camera->SetProjectionMatrix(keptProjection);
    }
    root->SetWaterPassFlagA(0);
    root->SetWaterPassFlagB(0);
    return 1;
}

// The sun direction is stored before the surface draws, because the surface's SetConstants reads
// it back through GetSunDirection.
int tbWaterRenderer::DrawWater() {
    if (m_Record.enabled != 1 || m_Surface == nullptr) {
        return 1;
    }
    // The fixed sun, or straight up.
    m_SunDirection = m_Record.sunFlag == 1 ? pm::Vec4{-0.3f, 0.56f, 0.77f, m_Record.sunValue}
                                           : pm::Vec4{0.0f, 1.0f, 0.0f, 0.0f};
    // Keeps a wireframe fill mode set earlier from reaching the water.
    m_Device.SetRenderState(gfx::RenderState::FillMode, static_cast<std::uint32_t>(gfx::FillMode::Solid));
    m_Surface->Draw();
    return 1;
}

}  // namespace Tamber::Water
