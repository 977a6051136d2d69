// Milliseconds per frame of one fixed scene (a receiving ground plane and a
// grid of floating casters under the sun) with the shadow pass and the HDR
// chain on (first argument 1) and off (0), at 640 x 480 and 1280 x 720, and
// the same shadow and HDR passes made straight with OpenGL (RawGlLightFrame),
// in one run. Run with SDL_VIDEODRIVER=offscreen where there is no display.

#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchScene.h"
#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/Root/TamberPlatform.h"
#include "engine/light/HDR/IHDR.h"
#include "engine/light/Light/ILight.h"
#include "engine/light/LightManager/LightManagerPlatform.h"
#include "engine/material/MaterialManager/MaterialManager.h"
#include "engine/renderstate/RenderStateManager/RenderStateManager.h"
#include "engine/testing/TestManagers.h"
#include "platform/gfx/DeviceFactory.h"
#include "platform/gfx_testing/RawGlLightFrame.h"
#include "platform/math/Matrix.h"
#include "platform/window/Window.h"

namespace {

using namespace platform;
using Tamber::Light::tbLightManager;
using Tamber::Light::tbLightManagerPlatform;

// The clip position is also passed on as a texture coordinate, because the pixel shader needs z
// and w to work out the depth it writes.
constexpr char kCasterVertex[] =
    "void main() {\n"
    "    gl_Position = TransformByRegisters(vec4(a_Position.xyz, 1.0), 8);\n"
    "    v_TexCoord0 = gl_Position;\n"
    "}\n";
// Stores the depth after the perspective divide in red, the channel the receiver shader compares
// against.
constexpr char kCasterPixel[] =
    "void main() { o_Color = vec4(v_TexCoord0.z / v_TexCoord0.w, 0.0, 0.0, 1.0); }\n";
// Takes the world position through the view matrix (register 12) and then from view to light space
// (register 96), so both must be uploaded before a receiver is drawn.
constexpr char kReceiverVertex[] =
    "void main() {\n"
    "    vec4 world = vec4(a_Position.xyz, 1.0);\n"
    "    gl_Position = TransformByRegisters(world, 8);\n"
    "    v_TexCoord1 = TransformByRegisters(TransformByRegisters(world, 12), 96);\n"
    "}\n";
// Light-space x and y run from -1 to 1 and become texture coordinates from 0 to 1 with y flipped,
// so y = 1 reads row 0. The 0.002 keeps a surface from shadowing itself: depth 0.500 against a
// stored 0.499 still counts as lit. Shadowed pixels keep 0.3 of the colour.
constexpr char kReceiverPixel[] =
    "uniform sampler2D s0;\n"
    "void main() {\n"
    "    vec3 light = v_TexCoord1.xyz / v_TexCoord1.w;\n"
    "    float lit = light.z <= texture(s0, vec2(light.x * 0.5 + 0.5, 0.5 - light.y * 0.5)).r + 0.002 ? 1.0 "
    ": 0.3;\n"
    "    o_Color = vec4(0.9 * lit, 0.8 * lit, 0.6 * lit, 1.0);\n"
    "}\n";

// Three packed floats, matching the Float3 at offset 0 in kElements. Draw passes this array and
// sizeof(Position) straight to the device, so a new field would change the stride.
struct Position {
    float x, y, z;
};
constexpr gfx::VertexElement kElements[] = {{0, 0, gfx::DeclType::Float3, gfx::DeclUsage::Position, 0}};

// Appends a horizontal square as 12 vertices: two triangles (abc, acd) and the same two with
// reversed winding (acb, adc), so it shows from above and below whichever face is culled.
void AddSquare(std::vector<Position>& out, float cx, float cz, float half, float y) {
    const Position a{cx - half, y, cz - half}, b{cx + half, y, cz - half}, c{cx + half, y, cz + half},
        d{cx - half, y, cz + half};
    for (const Position& p : {a, b, c, a, c, d, a, c, b, a, d, c}) {
        out.push_back(p);
    }
}

std::vector<Position> Ground() {
    std::vector<Position> ground;
    AddSquare(ground, 0.0f, 0.0f, 60.0f, 0.0f);
    return ground;
}

// Builds 25 squares of side 5 with centres 12 apart from -24 to 24, which leaves gaps of 7 where
// light reaches the ground. Heights cycle through 4, 5 and 6: i = 2, j = 3 gives 5 % 3 = 2, so y =
// 6 at x = 0, z = 12.
std::vector<Position> Casters() {
    std::vector<Position> casters;
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 5; ++j) {
            AddSquare(casters, -24.0f + 12.0f * static_cast<float>(i), -24.0f + 12.0f * static_cast<float>(j),
                      2.5f, 4.0f + static_cast<float>((i + j) % 3));
        }
    }
    return casters;
}

// The eye every frame looks through.
Tamber::tbICamera* CreateEye() {
    // Needs a live camera manager. The arguments do not depend on the window size, so both
    // benchmarks look through the same eye at each resolution.
    return Tamber::Camera::tbCameraManager::GetInstance()->CreateCamera(
        L"Eye", {0.0f, 30.0f, -50.0f}, {0.0f, 0.5f, 0.0f}, 1.0f, 400.0f, 1.0f, 4.0f / 3.0f, 0, nullptr);
}

// The scene's own drawing, as meshes would do it with the camera registers.
class Scene : public Tamber::tbProcess {
public:
    // Keeps only a reference to the device, which must outlive the scene. Shaders and geometry are
    // made once here, outside the timed frames.
    explicit Scene(gfx::Device& device) : m_device(device) {
        m_declaration = device.CreateVertexDeclaration(kElements);
        m_casterVertex = device.CreateVertexShader("caster", kCasterVertex);
        m_casterPixel = device.CreatePixelShader("caster", kCasterPixel);
        m_receiverVertex = device.CreateVertexShader("receiver", kReceiverVertex);
        m_receiverPixel = device.CreatePixelShader("receiver", kReceiverPixel);
    }
    // The shadow pass (Events::kShadowCasterPass).
    int DrawCasters(std::uintptr_t) {
        // Draw takes its matrices from whichever camera is active, so the shadow pass and the
        // receivers can share it.
        Draw(*m_casterVertex, *m_casterPixel, m_casters);
        return 1;
    }
    // Must follow RenderShadowMap in the frame, because it samples the map drawn there. The
    // casters are drawn again here as receivers, so they can shade one another.
    void DrawReceivers() {
        // Transposed before upload, like the matrices in Draw, so each register holds one column
        // of the engine's matrix.
        const math::Matrix viewToLight =
            math::Transpose(Tamber::RenderState::tbRenderStateManager::GetInstance()->GetViewToLightMatrix());
        m_device.SetVertexShaderConstants(96, &viewToLight.m[0][0], 4);
        // The receiver shader reads the map from s0, so stage counting goes back to 0 before the
        // map is applied.
        Tamber::Material::tbMaterialManager::GetInstance()->SetNextTextureStage(0);
        Tamber::Material::GetShadowMapSource()->ApplyShadowMap(0);
        m_device.SetRenderState(gfx::RenderState::CullMode, 1);
        Draw(*m_receiverVertex, *m_receiverPixel, m_ground);
        Draw(*m_receiverVertex, *m_receiverPixel, m_casters);
        // Keeps the shadow map from staying bound for sampling when later passes run.
        m_device.SetTexture(0, nullptr);
    }
    bool FellBack() const { return m_device.FallbackDrawCount() != 0; }

private:
    void Draw(gfx::VertexShader& vertex, gfx::PixelShader& pixel, const std::vector<Position>& triangles) {
        const Tamber::tbICamera* camera = Tamber::Camera::tbCameraManager::GetInstance()->GetActiveCamera();
        const math::Matrix viewProjection =
            math::Transpose(camera->GetViewMatrix() * camera->GetProjectionMatrix());
        const math::Matrix view = math::Transpose(camera->GetViewMatrix());
        // Registers 8 to 11 serve both vertex shaders; 12 to 15 are read only by the receiver's.
        m_device.SetVertexShaderConstants(8, &viewProjection.m[0][0], 4);
        m_device.SetVertexShaderConstants(12, &view.m[0][0], 4);
        m_device.SetVertexShader(&vertex);
        m_device.SetPixelShader(&pixel);
        m_device.SetVertexDeclaration(m_declaration.get());
        // The count is in triangles: 12 ground vertices make 4, and 300 caster vertices make 100.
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
    std::vector<Position> m_ground = Ground();
    std::vector<Position> m_casters = Casters();
};

// Sets up the engine on a hidden device, draws one untimed frame, then times the rest. With
// effects off the same calls are made, so the difference between the two settings is the cost of
// the shadow pass and the HDR chain.
void LightFrame(benchmark::State& state) {
    const bool effects = state.range(0) != 0;
    const int width = static_cast<int>(state.range(1));
    const int height = static_cast<int>(state.range(2));
    const bench::HiddenDevice opened = bench::OpenHiddenDevice(state, "light_frame", width, height);
    // A null device ends the run before any engine object exists.
    gfx::Device* device = opened.device.get();
    if (device == nullptr) {
        return;
    }
    Tamber::Testing::tbTestManagers managers;
    managers.WithRenderingCore();
    Tamber::TamberInitDirectX(device, opened.window.get(), width, height, 0);
    {
        managers.Create<Tamber::Material::tbMaterialManager>();
        auto* lights = managers.Create<tbLightManager, tbLightManagerPlatform>();
        lights->Initialize();
        lights->SetShadowsEnabled(effects);
        lights->GetHDR()->SetEnabled(effects ? 1 : 0);
        Tamber::RenderState::tbRenderStateManager::GetInstance()->SetLightDirection(0.3f, 1.0f, 0.2f);
        CreateEye();
        Tamber::tbInstance* sun =
            lights->CreateDirectional(L"Sun", 1.0f, 1.0f, 1.0f, 1.0f, 0, nullptr)
                ->CreateInstance(L"Sun Instance", {300.0f, 1000.0f, 200.0f}, {1, 1, 1}, {}, 0);
        Scene scene(*device);
        // The delegate holds a plain pointer to the scene, so the last RenderShadowMap must come
        // before the scene is destroyed at the end of this block.
        lights->GetShadowCasterEvents().Subscribe(Tamber::Events::kShadowCasterPass,
                                                  Tamber::MakeDelegate(&scene, &Scene::DrawCasters), &scene);
        Tamber::Light::tbIHDR* hdr = lights->GetHDR();
        std::vector<gfx::Color32> pixel;
        // The order matters: the HDR chain begins before the device scene, the shadow map is drawn
        // before the receivers that sample it, and the chain renders after the scene has ended.
        auto frame = [&] {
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
        };
        // The first frame builds the driver's shader variants.
        frame();
        for (auto _ : state) {
            frame();
        }
        // A frame drawn with fallback shaders would not measure the intended work, so the result
        // is reported as an error.
        if (scene.FellBack()) {
            state.SkipWithError("a shader fell back");
        }
        // An inactive chain is an error only when effects were asked for.
        if (effects && !hdr->IsActive()) {
            state.SkipWithError("the HDR chain is not active");
        }
        // The managers shut down while the root still exists; the root follows after the block,
        // once the scene has released its shaders.
        lights->Shutdown();
        Tamber::Material::tbMaterialManager::GetInstance()->Shutdown();
    }
    Tamber::Tamber::GetInstance()->Shutdown();
    state.SetLabel(effects ? "shadows and HDR on" : "shadows and HDR off");
}

// The raw frame draws the scene through the engine eye's matrices, taken from
// a camera made for the purpose.
void RawGlLightFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const bench::HiddenDevice opened = bench::OpenHiddenDevice(state, "light_frame", width, height);
    if (opened.device == nullptr) {
        return;
    }
    std::array<float, 16> viewProjection{};
    {
        // The engine runs only long enough to compute the eye's matrix, and is shut down before
        // the raw frame is created.
        Tamber::Testing::tbTestManagers managers;
        managers.WithCamera();
        Tamber::TamberInitDirectX(opened.device.get(), opened.window.get(), width, height, 0);
        const Tamber::tbICamera* eye = CreateEye();
        const math::Matrix rows = math::Transpose(eye->GetViewMatrix() * eye->GetProjectionMatrix());
        Tamber::Tamber::GetInstance()->Shutdown();
        // Copies the 16 floats in the transposed layout that Draw uploads to register 8.
        std::memcpy(viewProjection.data(), &rows.m[0][0], sizeof(viewProjection));
    }
    // Flattens positions to bare floats: the ground's 12 become 36 and the casters' 300 become
    // 900.
    auto floats = [](const std::vector<Position>& positions) {
        std::vector<float> out;
        for (const Position& p : positions) {
            out.insert(out.end(), {p.x, p.y, p.z});
        }
        return out;
    };
    const std::vector<float> ground = floats(Ground());
    const std::vector<float> casters = floats(Casters());
    std::string error;
    auto frame = gfx::testing::RawGlLightFrame::Create(width, height, ground, casters, viewProjection, error);
    if (frame == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    // One untimed draw first, as in LightFrame, keeps first-use costs out of the loop.
    frame->Draw();
    for (auto _ : state) {
        frame->Draw();
    }
    state.SetLabel("shadows and HDR, raw GL");
}

// Real time is used because waiting for the graphics work may take little processor time.
BENCHMARK(LightFrame)
    ->Args({1, 640, 480})
    ->Args({0, 640, 480})
    ->Args({1, 1280, 720})
    ->Args({0, 1280, 720})
    ->ArgNames({"effects", "width", "height"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
// This frame has shadows and HDR, so its results compare with LightFrame's effects = 1 at the same
// size.
BENCHMARK(RawGlLightFrame)
    ->Args({640, 480})
    ->Args({1280, 720})
    ->ArgNames({"width", "height"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace
