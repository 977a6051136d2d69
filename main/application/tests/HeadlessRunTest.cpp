#include <gtest/gtest.h>

#include <filesystem>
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
#include "platform/framework/Framework.h"
#include "platform/framework/Switches.h"
#include "platform/image/ImageFiles.h"
#include "platform/os/Fatal.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"

namespace {

// The whole program without a display: start-up, 60 frames of the main loop
// on a real GL context, shutdown; the last frame is read back from the file
// -dumplastframe writes. The main menu's backdrop covers the clear colour.
TEST(HeadlessRun, SixtyFramesEndWithExitZeroAndTheMenuBackdropOnScreen) {
    const application_test::ScopedTestHome home;
    const std::filesystem::path frame =
        platform::os::SaveFolder() / platform::framework::Framework::LastFrameFileName();
    std::filesystem::remove(frame);
    const char* arguments[] = {"whirlcrest", "-quitafterframe", "60", "-windowed",      "-width",
                               "64",         "-height",         "48", "-dumplastframe", "-noerrormsgboxes"};
    platform::framework::SetCommandLine(static_cast<int>(std::size(arguments)), arguments);

    // A manager's update sets the clear colour, as a level would.
    Tamber::tbApplicationJoins joins = Tamber::DefaultApplicationJoins();
    joins.managers[static_cast<std::size_t>(Tamber::tbManagerSlot::Input)].update = [] {
        Tamber::Tamber::GetInstance()->SetClearColor(0.5f, 0.5f, 0.5f, 1.0f);
        return Tamber::Input::tbInputManager::GetInstance()->Update(0);
    };
    int result = -1;
    {
        Tamber::tbApplication application(std::move(joins));
        result = application.Run();
    }
    platform::framework::SetCommandLine(0, nullptr);
    EXPECT_EQ(result, 0);

    std::string error;
    const auto bytes = platform::os::ReadWholeFile(frame, error);
    ASSERT_TRUE(bytes.has_value()) << error;
    platform::image::Image image;
    ASSERT_TRUE(platform::image::DecodeImage(*bytes, frame.string(), image, error)) << error;
    ASSERT_EQ(image.width, 64);
    ASSERT_EQ(image.height, 48);
    const std::vector<std::uint8_t>& texels = image.At(0, 0).bytes;
    ASSERT_EQ(texels.size(), 64u * 48u * 4u);
    // Bytes B, G, R, A of the top rows, above the title: the sky of the
    // backdrop, blue over red, where the clear colour would be grey 127.
    for (std::size_t i = 0; i < std::size_t{64} * 2 * 4; i += 4) {
        ASSERT_GT(texels[i], texels[i + 2] + 16) << i;
        ASSERT_NE(texels[i + 1], 127) << i;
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
