// Frame time of a text element of 1,000 glyphs drawn through the engine (the
// instance queued on its render event, the GUI manager's pass after the
// scene, the material and render-state chain, one draw per glyph), against
// the same 1,000 quads drawn straight with OpenGL in the same process; and
// the time SetText takes to break and lay out 1,000 characters again. Needs
// the built data set (the shaders, the white font and its width file); run
// with SDL_VIDEODRIVER=offscreen where there is no display.

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench/support/BenchScene.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/Root/TamberPlatform.h"
#include "engine/gui/Font/IFont.h"
#include "engine/gui/GUIManager/GUIManager.h"
#include "engine/gui/GUIManager/GUIStatistics.h"
#include "engine/material/MaterialManager/MaterialManager.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/renderstate/RenderStateManager/RenderStateManager.h"
#include "engine/testing/TestManagers.h"
#include "platform/gfx/DeviceFactory.h"
#include "platform/gfx_testing/RawGlBaseline.h"
#include "platform/window/Window.h"

namespace {

using namespace platform;

constexpr int kGlyphs = 1000;
constexpr int kPerLine = 40;
constexpr int kSize = 64;

// 1,000 letters in 25 lines of 40, the lines ending in breaks; with 41
// characters a line (the break counts) no line is cut: 1,000 glyphs.
std::wstring Letters(wchar_t first) {
    std::wstring text;
    for (int i = 0; i < kGlyphs; ++i) {
        if (i != 0 && i % kPerLine == 0) {
            text.push_back(L'\n');
        }
        text.push_back(static_cast<wchar_t>(first + i % 26));
    }
    return text;
}

// The GUI on a device: a root whose screen is the target, the material,
// mesh and GUI managers, and a text element of the data set's white font
// with one instance of glyphs a pixel and a half across.
class TextScene {
public:
    explicit TextScene(gfx::Device* device, window::Window* window) {
        m_Managers.WithRenderingCore();
        m_Root = Tamber::TamberInitDirectX(device, window, kSize, kSize, 0);
        m_Root->SetScreenWidth(kSize);
        m_Root->SetScreenHeight(kSize);
        m_Managers.Create<Tamber::Material::tbMaterialManager>()->Initialize();
        m_Managers.Create<Tamber::Mesh::tbMeshManager>()->Initialize();
        m_Managers.Create<Tamber::GUI::tbGUIManager>()->Init();
        Tamber::Material::tbMaterialManager::GetInstance()->CreateSimpleMaterial(
            L"Bench Text", L"Common/Textures/TrebuchetFontWhite.tga", L"Billboard Vertex Shader Screen Space",
            L"Billboard Pixel Shader Screen Space", 0, 0, 0, nullptr);
        m_Font = Tamber::GUI::tbGUIManager::GetInstance()->CreateFont(L"Bench", Letters(L'A'), L"Bench Text",
                                                                      L"Common/Textures/TrebuchetData.dat", 1,
                                                                      0, kPerLine + 1, 0, 0, nullptr);
        const float glyph = 1.5f;
        m_Instance = m_Font->CreateInstance(L"Bench Instance", {},
                                            {glyph * 1280.0f / kSize, glyph * 1024.0f / kSize, 0.0f}, {}, 0);
    }
    ~TextScene() {
        Tamber::GUI::tbGUIManager::GetInstance()->Shutdown();
        Tamber::Mesh::tbMeshManager::GetInstance()->Shutdown();
        Tamber::Material::tbMaterialManager::GetInstance()->Shutdown();
        m_Root->Shutdown();
    }
    TextScene(const TextScene&) = delete;
    TextScene& operator=(const TextScene&) = delete;

    Tamber::GUI::tbIFont* Font() const { return m_Font; }
    Tamber::tbInstance* Instance() const { return m_Instance; }
    Tamber::GUI::tbGUIManager::tbGUIStatistics& Statistics() const {
        return *Tamber::GUI::tbGUIManager::GetInstance()->GetStatistics();
    }

private:
    Tamber::Testing::tbTestManagers m_Managers;
    Tamber::Tamber* m_Root = nullptr;
    Tamber::GUI::tbIFont* m_Font = nullptr;
    Tamber::tbInstance* m_Instance = nullptr;
};

void EngineTextFrames(benchmark::State& state) {
    const bench::HiddenDevice opened = bench::OpenHiddenDevice(state, "gui_text", kSize, kSize);
    gfx::Device* device = opened.device.get();
    if (device == nullptr) {
        return;
    }
    TextScene scene(device, opened.window.get());
    Tamber::Tamber* root = Tamber::Tamber::GetInstance();
    Tamber::GUI::tbGUIManager* gui = Tamber::GUI::tbGUIManager::GetInstance();
    std::vector<gfx::Color32> pixel;
    for (auto _ : state) {
        scene.Statistics().Reset();
        device->Clear(gfx::kClearTarget | gfx::kClearDepth, 0xFF000000u, 1.0f, 0);
        device->BeginScene();
        Tamber::RenderState::tbRenderStateManager::GetInstance()->Render(0);
        scene.Instance()->Fire(Tamber::Events::kRender);
        root->SetStereoEye(1);
        gui->PostRender(0);
        root->SetStereoEye(2);
        gui->PostRender(0);
        root->SetStereoEye(1);
        device->EndScene();
        // Reading a pixel waits for the draws, as the raw side does.
        device->ReadPixels(device->BackBuffer(), gfx::Rect{0, 0, 1, 1}, pixel);
    }
    if (device->FallbackDrawCount() != 0) {
        state.SkipWithError("the screen-space shaders fell back: is the data set built?");
    }
    state.counters["draws_per_frame"] = static_cast<double>(scene.Statistics().pictureRenderCalls);
}

void RawGlQuadFrames(benchmark::State& state) {
    auto window = bench::OpenHiddenWindow(state, "gui_text", kSize, kSize);
    if (window == nullptr) {
        return;
    }
    // One quad in the 60-byte mesh layout: what each glyph draws.
    std::vector<std::uint8_t> vertices;
    const float corners[4][2] = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};
    for (const auto& corner : corners) {
        float vertex[15] = {corner[0], corner[1], 0.0f, 1.0f};
        vertex[7] = corner[0] + 0.5f;
        vertex[8] = 0.5f - corner[1];
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(vertex);
        vertices.insert(vertices.end(), bytes, bytes + sizeof(vertex));
    }
    const std::uint16_t indices[] = {0, 1, 2, 0, 2, 3};
    std::string error;
    auto baseline = gfx::testing::RawGlBaseline::Create(vertices, indices, error);
    if (baseline == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        baseline->Draw(kGlyphs);
    }
    state.counters["draws_per_frame"] = static_cast<double>(kGlyphs);
}

void SetText1000Characters(benchmark::State& state) {
    const bench::HiddenDevice opened = bench::OpenHiddenDevice(state, "gui_text", kSize, kSize);
    if (opened.device == nullptr) {
        return;
    }
    TextScene scene(opened.device.get(), opened.window.get());
    const std::wstring texts[2] = {Letters(L'a'), Letters(L'A')};
    int next = 0;
    for (auto _ : state) {
        scene.Font()->SetText(texts[next]);
        next ^= 1;
    }
    state.counters["glyphs"] = static_cast<double>(scene.Instance()->GetGroup(0)->GetElementCount());
}

BENCHMARK(EngineTextFrames)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RawGlQuadFrames)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SetText1000Characters)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
