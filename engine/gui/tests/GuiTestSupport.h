#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Element/Instance.h"
#include "engine/core/Root/TamberPlatform.h"
#include "engine/gui/GUIManager/GUIManager.h"
#include "engine/gui/GUIManager/GUIStatistics.h"
#include "engine/material/MaterialManager/MaterialManager.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/renderstate/RenderStateManager/RenderStateManager.h"
#include "engine/testing/ScratchDataRoot.h"
#include "engine/testing/TestManagers.h"
#include "platform/gfx/Device.h"
#include "platform/gfx_testing/GLTestContext.h"
#include "platform/image/ImageFiles.h"
#include "platform/os/Clock.h"
#include "platform/os/Files.h"
#include "platform/os/Log.h"
#include "platform/os/Paths.h"

namespace gui_test {

namespace fs = std::filesystem;
using platform::gfx::Color32;
using Tamber::GUI::tbGUIManager;

inline constexpr Color32 kBlack = 0xFF000000u;
inline constexpr Color32 kWhite = 0xFFFFFFFFu;

// A data root of the test's own, holding a copy of the data set's shaders,
// textures and models and whatever the test writes.
class ScratchData : public Tamber::Testing::tbScratchDataRoot {
public:
    ScratchData()
        : tbScratchDataRoot("whirlcrest-gui-data",
                            {"Resources", "Textures", "Models", "Media", "Common", "MainMenu"}) {}

    void WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        fs::create_directories((Root() / name).parent_path());
        std::string error;
        ASSERT_TRUE(platform::os::WriteFileAtomically(Root() / name, bytes, error)) << error;
    }
    // A width x height texture of 0xAARRGGBB texels, rows from the top.
    void WriteTexture(const std::string& name, int width, int height,
                      const std::vector<std::uint32_t>& texels) const {
        fs::create_directories((Root() / name).parent_path());
        std::string error;
        ASSERT_TRUE(platform::image::WriteTga(Root() / name, width, height, texels, error)) << error;
    }
};

// A real GL target of the given size, a root on it whose screen is that
// size, with the render-state and camera managers as its core managers and
// initialised material, mesh and GUI managers; all shut down afterwards, the
// GUI manager first.
class GuiSession {
public:
    GuiSession(int width, int height) {
        m_Context = platform::gfx::testing::GLTestContext::Create(width, height);
        if (m_Context == nullptr) {
            return;
        }
        platform::os::ResetWarningsForTests();
        platform::os::SetPerformanceCounterSource([this] { return m_Counter += 1'000'000; });
        m_Managers.WithRenderingCore();
        m_Root = Tamber::TamberInitDirectX(&m_Context->GetDevice(), nullptr, width, height, 0);
        m_Root->SetScreenWidth(width);
        m_Root->SetScreenHeight(height);
        m_Managers.Create<Tamber::Material::tbMaterialManager>()->Initialize();
        m_Managers.Create<Tamber::Mesh::tbMeshManager>()->Initialize();
        m_Managers.Create<tbGUIManager>()->Init();
    }
    ~GuiSession() {
        if (m_Root == nullptr) {
            return;
        }
        EXPECT_EQ(m_Context->GetDevice().FallbackDrawCount(), 0);
        tbGUIManager::GetInstance()->Shutdown();
        Tamber::Mesh::tbMeshManager::GetInstance()->Shutdown();
        Tamber::Material::tbMaterialManager::GetInstance()->Shutdown();
        Tamber::Tamber::GetInstance()->Shutdown();
        platform::os::SetPerformanceCounterSource({});
    }
    GuiSession(const GuiSession&) = delete;
    GuiSession& operator=(const GuiSession&) = delete;

    bool Ready() const { return m_Root != nullptr; }
    Tamber::Tamber* Root() const { return m_Root; }
    tbGUIManager* Gui() const { return tbGUIManager::GetInstance(); }
    tbGUIManager::tbGUIStatistics& Statistics() const { return *Gui()->GetStatistics(); }
    platform::gfx::testing::GLTestContext& Context() const { return *m_Context; }

    // A material of one texture on the screen-space shaders.
    void CreateScreenMaterial(const std::wstring& name, const std::wstring& texture) const {
        ASSERT_NE(Tamber::Material::tbMaterialManager::GetInstance()->CreateSimpleMaterial(
                      name, texture, L"Billboard Vertex Shader Screen Space",
                      L"Billboard Pixel Shader Screen Space", 0, 0, 0, nullptr),
                  nullptr);
    }

    // One frame on a black target as the program draws the GUI: the scene
    // constants, the render event of each instance (as their pages fire it),
    // then the post-render pass for eye 1 and for eye 2.
    void DrawFrame(const std::vector<Tamber::tbInstance*>& instances) const {
        platform::gfx::Device& device = m_Context->GetDevice();
        device.Clear(platform::gfx::kClearTarget | platform::gfx::kClearDepth, kBlack, 1.0f, 0);
        device.BeginScene();
        Tamber::RenderState::tbRenderStateManager::GetInstance()->Render(0);
        for (Tamber::tbInstance* instance : instances) {
            instance->Fire(Tamber::Events::kRender);
        }
        PostRenderBothEyes();
        device.EndScene();
    }
    void PostRenderBothEyes() const {
        m_Root->SetStereoEye(1);
        Gui()->PostRender(0);
        m_Root->SetStereoEye(2);
        Gui()->PostRender(0);
        m_Root->SetStereoEye(1);
    }

private:
    std::unique_ptr<platform::gfx::testing::GLTestContext> m_Context;
    std::int64_t m_Counter = 0;
    Tamber::Testing::tbTestManagers m_Managers;
    Tamber::Tamber* m_Root = nullptr;
};

// A pixel rectangle: columns x to x + width - 1, rows y to y + height - 1.
struct tbRect {
    int x;
    int y;
    int width;
    int height;
    Color32 colour = kWhite;
};

// Every pixel of the read-back has the colour of the last rectangle holding
// it, or `background`; reports the first few that do not.
inline void ExpectPixels(platform::gfx::testing::GLTestContext& context, int width, int height,
                         const std::vector<tbRect>& rects, Color32 background = kBlack) {
    const std::vector<Color32> pixels = context.ReadTarget();
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(width * height));
    int wrong = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Color32 expected = background;
            for (const tbRect& r : rects) {
                if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) {
                    expected = r.colour;
                }
            }
            const Color32 pixel = pixels[static_cast<std::size_t>(y) * width + x];
            if (pixel != expected && wrong++ < 5) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is 0x" << std::hex << pixel << ", not 0x"
                              << expected;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace gui_test
