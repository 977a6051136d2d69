#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/core/Root/Tamber.h"
#include "engine/framework/FrameworkManager/FrameworkManager.h"
#include "engine/gui/GUIManager/GUIManager.h"
#include "engine/input/InputManager/InputManager.h"
#include "engine/light/LightManager/LightManager.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "main/application/Application.h"
#include "main/application/tests/ApplicationTestSupport.h"
#include "main/application/tests/GameStartSupport.h"
#include "platform/framework/Switches.h"
#include "platform/os/Fatal.h"

namespace {

// The whole program without a display: start-up, 60 frames of the main loop
// on a real GL context, shutdown; the last frame is read back from the file
// -dumplastframe writes. The main menu's backdrop covers the clear colour.
TEST(HeadlessRun, SixtyFramesEndWithExitZeroAndTheMenuBackdropOnScreen) {
    const application_test::ScopedTestHome home;
    // A manager's update sets the clear colour, as a level would.
    Tamber::tbApplicationJoins joins = Tamber::DefaultApplicationJoins();
    joins.managers[static_cast<std::size_t>(Tamber::tbManagerSlot::Input)].update = [] {
        Tamber::Tamber::GetInstance()->SetClearColor(0.5f, 0.5f, 0.5f, 1.0f);
        return Tamber::Input::tbInputManager::GetInstance()->Update(0);
    };
    const std::vector<std::uint32_t> pixels = application_test::RunToLastFrame(
        {"-quitafterframe", "60", "-windowed", "-width", "64", "-height", "48", "-noerrormsgboxes"},
        std::move(joins));
    constexpr std::size_t kWidth = 64;
    ASSERT_EQ(pixels.size(), kWidth * 48);
    // The top rows, above the title: the sky of the backdrop, blue over red,
    // where the clear colour would be grey 127.
    for (std::size_t i = 0; i < kWidth * 2; ++i) {
        const std::uint32_t blue = pixels[i] & 0xFFu;
        const std::uint32_t green = (pixels[i] >> 8) & 0xFFu;
        const std::uint32_t red = (pixels[i] >> 16) & 0xFFu;
        ASSERT_GT(blue, red + 16) << i;
        ASSERT_NE(green, 127u) << i;
    }
}

// The data set's main menu is read at start-up; its title page fades in and
// after two seconds of frames gives way to the main page.
TEST(HeadlessRun, TheMainPageIsCurrentAfterTheIntro) {
    const application_test::ScopedTestHome home;
    const char* arguments[] = {"whirlcrest", "-quitafterframe", "100", "-windowed",       "-width",
                               "64",         "-height",         "48",  "-noerrormsgboxes"};
    platform::framework::SetCommandLine(static_cast<int>(std::size(arguments)), arguments);
    std::vector<std::wstring> pages;
    Tamber::tbApplicationJoins joins = Tamber::DefaultApplicationJoins();
    joins.managers[static_cast<std::size_t>(Tamber::tbManagerSlot::GUI)].update = [&pages] {
        Tamber::GUI::tbGUIManager* gui = Tamber::GUI::tbGUIManager::GetInstance();
        const int result = gui->Update(0);
        Tamber::GUI::tbIMenu* menu = gui->GetCurrentMenu();
        const Tamber::GUI::tbIPage* page = menu != nullptr ? menu->GetCurrentPage() : nullptr;
        const std::wstring name = page != nullptr ? page->GetName() : L"none";
        if (pages.empty() || pages.back() != name) {
            pages.push_back(name);
        }
        return result;
    };
    int result = -1;
    {
        Tamber::tbApplication application(std::move(joins));
        result = application.Run();
    }
    platform::framework::SetCommandLine(0, nullptr);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(pages, (std::vector<std::wstring>{L"MainMenu/Intro1/Intro1.xml", L"MainMenu/Main/Main.xml"}));
}

// Once the program has shut down, every manager is gone with the table that
// owned it: a use is the fatal error naming the manager, never a new one.
TEST(HeadlessRun, AManagerUsedAfterShutdownIsAFatalErrorNamingIt) {
    const application_test::ScopedTestHome home;
    const char* arguments[] = {"whirlcrest", "-quitafterframe", "1",  "-windowed",       "-width",
                               "64",         "-height",         "48", "-noerrormsgboxes"};
    platform::framework::SetCommandLine(static_cast<int>(std::size(arguments)), arguments);
    int result = -1;
    {
        Tamber::tbApplication application;
        result = application.Run();
    }
    platform::framework::SetCommandLine(0, nullptr);
    ASSERT_EQ(result, 0);

    const std::pair<const char*, std::function<void()>> uses[] = {
        {"tbMeshManager", [] { Tamber::Mesh::tbMeshManager::GetInstance()->Render(0); }},
        {"tbLightManager", [] { Tamber::Light::tbLightManager::GetInstance()->Update(0); }},
        {"tbInputManager", [] { Tamber::Input::tbInputManager::GetInstance()->Update(0); }},
        {"tbCameraManager", [] { Tamber::Camera::tbCameraManager::GetInstance()->Update(0); }},
        {"tbFrameworkManager", [] { Tamber::Framework::tbFrameworkManager::GetInstance()->Update(); }},
        {"Tamber", [] { Tamber::Tamber::GetInstance()->Update(); }},
    };
    for (const auto& [name, use] : uses) {
        EXPECT_EQ(platform::os::CaptureFatalMessage(use),
                  std::string(name) + " used while none is registered");
    }
}

}  // namespace
