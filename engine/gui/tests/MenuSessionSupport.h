#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/audio/AudioManager/AudioManagerPlatform.h"
#include "engine/core/StopWatch/StopWatch.h"
#include "engine/gui/Menu/Menu.h"
#include "engine/gui/MenuProcess/MenuDocument.h"
#include "engine/gui/Page/Page.h"
#include "engine/gui/Page/PageDesc.h"
#include "engine/gui/tests/GuiTestSupport.h"
#include "engine/input/InputManager/InputManager.h"
#include "engine/material/MaterialManager/IMaterialManager.h"
#include "engine/material/Texture/ITexture.h"
#include "engine/testing/NoDeviceInput.h"
#include "platform/audio/Device.h"
#include "platform/os/Clock.h"

namespace menu_test {

// A GUI session whose menu and page files come from memory, whose clock the
// test steps and whose input manager is a fake without a game controller.
class MenuSession {
public:
    MenuSession() {
        if (!m_Session.Ready()) {
            return;
        }
        platform::os::SetPerformanceCounterSource([this] { return m_Ticks; });
        m_Input =
            m_InputOwner.Create<Tamber::Input::tbInputManager, Tamber::Testing::tbNoDeviceInputManager>();
        // Menu sounds play on a device that hears nothing.
        platform::audio::SetDeviceFactory([] { return platform::audio::MakeNullDevice(); });
        m_Audio = m_InputOwner.Create<Tamber::Audio::tbAudioManager, Tamber::Audio::tbAudioManagerPlatform>();
        m_Audio->Initialize();
        m_PreviousSource =
            Tamber::GUI::SetMenuTextSource([this](std::wstring_view name) -> std::optional<std::string> {
                const auto file = m_Files.find(std::wstring(name));
                if (file == m_Files.end()) {
                    return std::nullopt;
                }
                return file->second;
            });
    }
    ~MenuSession() {
        if (m_Session.Ready()) {
            Tamber::GUI::SetMenuTextSource(m_PreviousSource);
            m_Session.Gui()->Reset();
            m_Audio->Shutdown();
            platform::audio::SetDeviceFactory({});
        }
    }
    MenuSession(const MenuSession&) = delete;
    MenuSession& operator=(const MenuSession&) = delete;

    bool Ready() const { return m_Session.Ready(); }
    gui_test::GuiSession& Gui() { return m_Session; }
    gui_test::ScratchData& Data() { return m_Data; }
    Tamber::Testing::tbNoDeviceInputManager& Input() const { return *m_Input; }

    // A document the menus read under `name`.
    void AddFile(const std::wstring& name, std::string text) { m_Files[name] = std::move(text); }

    // A texture `name` of one white texel, and its colour constant.
    void AddTexture(const std::wstring& name) {
        m_Data.WriteTexture(Narrow(name), 1, 1, {0xFFFFFFFFu});
        ASSERT_NE(
            Tamber::Material::tbIMaterialManager::GetInstance()->CreateTexture(name, name, 0, 0, nullptr),
            nullptr);
    }
    static platform::math::Vec4 Constant(const std::wstring& texture) {
        return Tamber::Material::tbIMaterialManager::GetInstance()->FindTexture(texture)->GetConstant();
    }

    // Advances the clock by `seconds` and ticks the System StopWatch, so
    // that the root's frame delta is `seconds`.
    void Step(float seconds) {
        m_Ticks += static_cast<std::int64_t>(static_cast<double>(seconds) *
                                             static_cast<double>(platform::os::PerformanceFrequency()));
        auto* watch = dynamic_cast<Tamber::tbStopWatch*>(m_Session.Root()->FindProcess(L"System StopWatch"));
        ASSERT_NE(watch, nullptr);
        watch->Tick(0);
    }

    Tamber::GUI::tbMenu* CreateMenu(const std::wstring& file, const std::wstring& startPage = L"") {
        return dynamic_cast<Tamber::GUI::tbMenu*>(
            m_Session.Gui()->CreateMenu(L"Menu", file, startPage, 0, nullptr));
    }
    // `frames` updates of `menu`, each after a clock step of `seconds`.
    void Run(Tamber::GUI::tbIMenu* menu, int frames, float seconds) {
        for (int frame = 0; frame < frames; ++frame) {
            Step(seconds);
            menu->Update(0);
        }
    }

private:
    static std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

    gui_test::ScratchData m_Data;
    gui_test::GuiSession m_Session{16, 16};
    std::int64_t m_Ticks = 0;
    Tamber::tbManagerOwner m_InputOwner;
    Tamber::Testing::tbNoDeviceInputManager* m_Input = nullptr;
    Tamber::Audio::tbAudioManager* m_Audio = nullptr;
    std::map<std::wstring, std::string> m_Files;
    Tamber::GUI::tbMenuTextSource m_PreviousSource;
};

}  // namespace menu_test
