// Milliseconds per frame of one fixed scene (a receiving ground plane and a
// grid of floating casters under the sun, 640 x 480) with the shadow pass
// and the HDR chain on (argument 1) and off (argument 0), in one run. Run with
// SDL_VIDEODRIVER=offscreen where there is no display.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchScene.h"
#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/camera/CameraManager/RegisterCoreManager.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/Root/TamberPlatform.h"
#include "engine/light/HDR/IHDR.h"
#include "engine/light/Light/ILight.h"
#include "engine/light/LightManager/LightManagerPlatform.h"
#include "engine/material/MaterialManager/MaterialManager.h"
#include "engine/renderstate/RenderStateManager/RegisterCoreManager.h"
#include "engine/renderstate/RenderStateManager/RenderStateManager.h"
#include "platform/gfx/DeviceFactory.h"
#include "platform/math/Matrix.h"
#include "platform/window/Window.h"

namespace {

using namespace platform;
using Tamber::Light::tbLightManager;
using Tamber::Light::tbLightManagerPlatform;

constexpr int kWidth = 640;
constexpr int kHeight = 480;

constexpr char kCasterVertex[] =
    "void main() {\n"
    "    gl_Position = TransformByRegisters(vec4(a_Position.xyz, 1.0), 8);\n"
    "    v_TexCoord0 = gl_Position;\n"
    "}\n";
constexpr char kCasterPixel[] =
    "void main() { o_Color = vec4(v_TexCoord0.z / v_TexCoord0.w, 0.0, 0.0, 1.0); }\n";
constexpr char kReceiverVertex[] =
    "void main() {\n"
    "    vec4 world = vec4(a_Position.xyz, 1.0);\n"
    "    gl_Position = TransformByRegisters(world, 8);\n"
    "    v_TexCoord1 = TransformByRegisters(TransformByRegisters(world, 12), 96);\n"
    "}\n";
constexpr char kReceiverPixel[] =
    "uniform sampler2D s0;\n"
    "void main() {\n"
    "    vec3 light = v_TexCoord1.xyz / v_TexCoord1.w;\n"
    "    float lit = light.z <= texture(s0, vec2(light.x * 0.5 + 0.5, 0.5 - light.y * 0.5)).r + 0.002 ? 1.0 "
    ": 0.3;\n"
    "    o_Color = vec4(0.9 * lit, 0.8 * lit, 0.6 * lit, 1.0);\n"
    "}\n";

struct Position {
    float x, y, z;
};
constexpr gfx::VertexElement kElements[] = {{0, 0, gfx::DeclType::Float3, gfx::DeclUsage::Position, 0}};

void AddSquare(std::vector<Position>& out, float cx, float cz, float half, float y) {
    const Position a{cx - half, y, cz - half}, b{cx + half, y, cz - half}, c{cx + half, y, cz + half},
        d{cx - half, y, cz + half};
    for (const Position& p : {a, b, c, a, c, d, a, c, b, a, d, c}) {
        out.push_back(p);
    }
}

// The scene's own drawing, as meshes would do it with the camera registers.
class Scene : public Tamber::tbProcess {
public:
    explicit Scene(gfx::Device& device) : m_device(device) {
        m_declaration = device.CreateVertexDeclaration(kElements);
        m_casterVertex = device.CreateVertexShader("caster", kCasterVertex);
        m_casterPixel = device.CreatePixelShader("caster", kCasterPixel);
        m_receiverVertex = device.CreateVertexShader("receiver", kReceiverVertex);
        m_receiverPixel = device.CreatePixelShader("receiver", kReceiverPixel);
        AddSquare(m_ground, 0.0f, 0.0f, 60.0f, 0.0f);
        for (int i = 0; i < 5; ++i) {
            for (int j = 0; j < 5; ++j) {
                AddSquare(m_casters, -24.0f + 12.0f * static_cast<float>(i),
                          -24.0f + 12.0f * static_cast<float>(j), 2.5f,
                          4.0f + static_cast<float>((i + j) % 3));
            }
        }
    }
    // The shadow pass (1024).
    int DrawCasters(std::uintptr_t) {
        Draw(*m_casterVertex, *m_casterPixel, m_casters);
        return 1;
    }
    void DrawReceivers() {
        const math::Matrix viewToLight =
            math::Transpose(Tamber::RenderState::tbRenderStateManager::GetInstance()->GetViewToLightMatrix());
        m_device.SetVertexShaderConstants(96, &viewToLight.m[0][0], 4);
        Tamber::Material::tbMaterialManager::GetInstance()->SetNextTextureStage(0);
        Tamber::Material::GetShadowMapSource()->ApplyShadowMap(0);
        m_device.SetRenderState(gfx::RenderState::CullMode, 1);
        Draw(*m_receiverVertex, *m_receiverPixel, m_ground);
        Draw(*m_receiverVertex, *m_receiverPixel, m_casters);
        m_device.SetTexture(0, nullptr);
    }
    bool FellBack() const { return m_device.FallbackDrawCount() != 0; }

private:
    void Draw(gfx::VertexShader& vertex, gfx::PixelShader& pixel, const std::vector<Position>& triangles) {
        const Tamber::tbICamera* camera = Tamber::Camera::tbCameraManager::GetInstance()->GetActiveCamera();
        const math::Matrix viewProjection =
            math::Transpose(camera->GetViewMatrix() * camera->GetProjectionMatrix());
        const math::Matrix view = math::Transpose(camera->GetViewMatrix());
        m_device.SetVertexShaderConstants(8, &viewProjection.m[0][0], 4);
        m_device.SetVertexShaderConstants(12, &view.m[0][0], 4);
        m_device.SetVertexShader(&vertex);
        m_device.SetPixelShader(&pixel);
        m_device.SetVertexDeclaration(m_declaration.get());
        m_device.DrawPrimitiveFromMemory(gfx::PrimitiveType::TriangleList,
                                         static_cast<int>(triangles.size() / 3), triangles.data(),
                                         sizeof(Position));
    }

    gfx::Device& m_device;
    std::unique_ptr<gfx::VertexDeclaration> m_declaration;
    std::unique_ptr<gfx::VertexShader> m_casterVertex;
    std::unique_ptr<gfx::PixelShader> m_casterPixel;
    std::unique_ptr<gfx::VertexShader> m_receiverVertex;
    std::unique_ptr<gfx::PixelShader> m_receiverPixel;
    std::vector<Position> m_ground;
    std::vector<Position> m_casters;
};

void LightFrame(benchmark::State& state) {
    const bool effects = state.range(0) != 0;
    const bench::HiddenDevice opened = bench::OpenHiddenDevice(state, "light_frame", kWidth, kHeight);
    gfx::Device* device = opened.device.get();
    if (device == nullptr) {
        return;
    }
    Tamber::RenderState::RegisterCoreManager();
    Tamber::Camera::RegisterCoreManager();
    Tamber::TamberInitDirectX(device, opened.window.get(), kWidth, kHeight, 0);
    {
        auto* lights = static_cast<tbLightManagerPlatform*>(tbLightManager::GetInstance());
        lights->Initialize();
        lights->SetShadowsEnabled(effects);
        lights->GetHDR()->SetEnabled(effects ? 1 : 0);
        Tamber::RenderState::tbRenderStateManager::GetInstance()->SetLightDirection(0.3f, 1.0f, 0.2f);
        Tamber::Camera::tbCameraManager::GetInstance()->CreateCamera(
            L"Eye", {0.0f, 30.0f, -50.0f}, {0.0f, 0.5f, 0.0f}, 1.0f, 400.0f, 1.0f, 4.0f / 3.0f, 0, nullptr);
        Tamber::tbInstance* sun =
            lights->CreateDirectional(L"Sun", 1.0f, 1.0f, 1.0f, 1.0f, 0, nullptr)
                ->CreateInstance(L"Sun Instance", {300.0f, 1000.0f, 200.0f}, {1, 1, 1}, {}, 0);
        Scene scene(*device);
        lights->GetShadowCasterEvents().Subscribe(Tamber::Events::kShadowCasterPass,
                                                  Tamber::MakeDelegate(&scene, &Scene::DrawCasters), &scene);
        Tamber::Light::tbIHDR* hdr = lights->GetHDR();
        std::vector<gfx::Color32> pixel;
        for (auto _ : state) {
            hdr->Update(0);
            hdr->BeginScene(0);
            device->BeginScene();
            device->SetRenderState(gfx::RenderState::ZEnable, 1);
            device->Clear(gfx::kClearTarget | gfx::kClearDepth, 0xFF203040u, 1.0f, 0);
            sun->Fire(Tamber::Events::kRender);
            lights->RenderShadowMap(0);
            scene.DrawReceivers();
            device->EndScene();
            hdr->Render(0);
            // Reading a pixel waits for the frame's draws.
            device->ReadPixels(device->BackBuffer(), gfx::Rect{0, 0, 1, 1}, pixel);
        }
        if (scene.FellBack()) {
            state.SkipWithError("a shader fell back");
        }
        lights->Shutdown();
        Tamber::Material::tbMaterialManager::GetInstance()->Shutdown();
    }
    Tamber::Tamber::GetInstance()->Shutdown();
    state.SetLabel(effects ? "shadows and HDR on" : "shadows and HDR off");
}

BENCHMARK(LightFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
