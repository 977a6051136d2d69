#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioManager/AudioManagerPlatform.h"
#include "engine/core/Process/Process.h"
#include "engine/core/Root/TamberPlatform.h"
#include "engine/framework/FrameworkManager/FrameworkManagerPlatform.h"
#include "engine/framework/Options/OptionsFile.h"
#include "engine/framework/OptionsDialog/OptionsDialog.h"
#include "engine/gui/GUIManager/GUIManager.h"
#include "engine/gui/MenuProcess/MenuDocument.h"
#include "engine/testing/NoDeviceInput.h"
#include "main/application/Application.h"
#include "platform/framework/MessageBox.h"
#include "platform/gfx_testing/RecordingDevice.h"
#include "platform/input/EventQueue.h"
#include "platform/os/Clock.h"

namespace application_test {

// Gives the running test a save folder of its own below the test binary's,
// as CTest runs the tests of one binary side by side.
class ScopedTestHome {
public:
    ScopedTestHome() {
        const char* home = std::getenv("WHIRLCREST_HOME");
        m_Previous = home != nullptr ? home : "";
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::filesystem::path base =
            m_Previous.empty() ? std::filesystem::temp_directory_path() : std::filesystem::path(m_Previous);
        const std::filesystem::path own = base / (std::string(test->test_suite_name()) + "." + test->name());
        std::filesystem::remove_all(own);
        setenv("WHIRLCREST_HOME", own.c_str(), 1);
    }
    ~ScopedTestHome() {
        if (m_Previous.empty()) {
            unsetenv("WHIRLCREST_HOME");
        } else {
            setenv("WHIRLCREST_HOME", m_Previous.c_str(), 1);
        }
    }
    ScopedTestHome(const ScopedTestHome&) = delete;
    ScopedTestHome& operator=(const ScopedTestHome&) = delete;

private:
    std::string m_Previous;
};

inline constexpr std::array<const char*, Tamber::kManagerSlotCount> kSlotNames = {
    "hdr",  "input",  "physics", "spt", "material", "light",    "vegetation", "terrain",
    "mesh", "spline", "project", "gui", "water",    "particle", "audio",      "statistics"};

// A process that writes its deletion into the log.
class GameProbe : public Tamber::tbProcess {
public:
    explicit GameProbe(const Tamber::tbIParameters* desc) : Tamber::tbProcess(desc) {}
    ~GameProbe() override {
        if (s_Log != nullptr) {
            s_Log->push_back("game deleted");
        }
    }
    static inline std::vector<std::string>* s_Log = nullptr;
};

// An application whose every manager slot writes what is called into the
// log, over the application's root and a framework manager of the test's on
// a recording device, without a window; the clock runs 10 ms a read so the frame limiter ends at once.
class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Home = std::make_unique<ScopedTestHome>();
        platform::os::SetPerformanceCounterSource([this] { return m_Counter += 10'000'000; });
        m_PreviousBoxes =
            platform::framework::SetMessageBoxSink([this](std::string_view caption, std::string_view text) {
                boxes.push_back(std::string(caption) + ": " + std::string(text));
            });
        std::filesystem::remove(Tamber::Framework::OptionsFilePath());
        platform::input::SyntheticEvents().TakeAll();
        Tamber::Framework::OptionsDialog().SetShown(false);
        Tamber::Framework::WorkingDeviceSettings() = {};
        Tamber::Framework::SavedDeviceSettings() = {};
        GameProbe::s_Log = &log;

        device = std::make_unique<platform::gfx::testing::RecordingDevice>(640, 480);

        Tamber::tbApplicationJoins joins;
        // The root's own core managers, without the rendering core.
        const Tamber::tbApplicationJoins defaults = Tamber::DefaultApplicationJoins();
        for (Tamber::tbCoreManager core : {Tamber::tbCoreManager::Statistics, Tamber::tbCoreManager::File}) {
            joins.coreManagers[static_cast<std::size_t>(core)] =
                defaults.coreManagers[static_cast<std::size_t>(core)];
        }
        for (std::size_t slot = 0; slot < Tamber::kManagerSlotCount; ++slot) {
            const std::string name = kSlotNames[slot];
            auto note = [this, name](const char* what) {
                return [this, name, what] {
                    log.push_back(name + " " + what);
                    return 1;
                };
            };
            Tamber::tbManagerHooks& hooks = joins.managers[slot];
            hooks.process = [this, slot] { return probes[slot].get(); };
            hooks.initialize = note("initialize");
            hooks.update = note("update");
            hooks.render = note("render");
            hooks.reset = note("reset");
            hooks.shutdown = note("shutdown");
        }
        application = std::make_unique<Tamber::tbApplication>(std::move(joins));
        // Processes, made once the application has made the root.
        for (auto& probe : probes) {
            probe = std::make_unique<Tamber::tbProcess>();
        }
        // What the application reaches besides its table: the menu and the music.
        owned.Create<Tamber::GUI::tbGUIManager>();
        owned.Create<Tamber::Audio::tbAudioManager, Tamber::Audio::tbAudioManagerPlatform>();
        root = Tamber::TamberInitDirectX(device.get(), nullptr, 640, 480, 0);
        // A main menu of the data set's page names with nothing to draw (this
        // root has no rendering core): its creators, and the input manager
        // its pages ask for a game controller.
        m_PreviousMenuText =
            Tamber::GUI::SetMenuTextSource([](std::wstring_view file) -> std::optional<std::string> {
                if (file == L"MainMenu/MainMenu.xml") {
                    return R"(<Menu><Description><Pages startup="MainMenu/Intro1/Intro1.xml"/></Description>
                    <PageList><Page filename="MainMenu/Intro1/Intro1.xml"/><Page filename="MainMenu/Main/Main.xml"/>
                    </PageList></Menu>)";
                }
                return "<Page/>";
            });
        Tamber::GUI::tbGUIManager::GetInstance()->Init();
        owned.Create<Tamber::Input::tbInputManager, Tamber::Testing::tbNoDeviceInputManager>();
        manager = owned.Create<Tamber::Framework::tbFrameworkManager,
                               Tamber::Framework::tbFrameworkManagerPlatform>();
        manager->SetDevice(device.get());
        manager->SetApplicationDelegate(
            Tamber::MakeDelegate(application.get(), &Tamber::tbApplication::OnFrame));
    }

    void TearDown() override {
        manager->Shutdown();
        for (auto& probe : probes) {
            probe.reset();
        }
        root->Shutdown();
        owned.Clear();
        application.reset();
        GameProbe::s_Log = nullptr;
        platform::framework::SetMessageBoxSink(std::move(m_PreviousBoxes));
        Tamber::GUI::SetMenuTextSource(std::move(m_PreviousMenuText));
        platform::os::SetPerformanceCounterSource({});
        m_Home.reset();
    }

    // Asks for a switch, as a menu action does, and runs one frame move.
    void RequestSwitch(const std::wstring& type, const Tamber::tbProcessArguments& arguments = {}) {
        root->SetNextProcess(type, arguments);
        root->SetChangeRequest(1);
        manager->Update();
    }

    int CountInMainList(std::wstring_view name) const {
        int count = 0;
        for (Tamber::tbIProcess* process : root->GetMainList()->Snapshot()) {
            count += process->GetName() == name ? 1 : 0;
        }
        return count;
    }

    std::vector<std::string> log;
    std::vector<std::string> boxes;
    std::unique_ptr<platform::gfx::testing::RecordingDevice> device;
    Tamber::Tamber* root = nullptr;
    Tamber::Framework::tbFrameworkManagerPlatform* manager = nullptr;
    std::array<std::unique_ptr<Tamber::tbProcess>, Tamber::kManagerSlotCount> probes;
    std::unique_ptr<Tamber::tbApplication> application;
    // Destroyed before the application, which holds the root.
    Tamber::tbManagerOwner owned;

private:
    std::unique_ptr<ScopedTestHome> m_Home;
    std::int64_t m_Counter = 0;
    platform::framework::MessageBoxSink m_PreviousBoxes;
    Tamber::GUI::tbMenuTextSource m_PreviousMenuText;
};

}  // namespace application_test
