#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Root/TamberPlatform.h"
#include "engine/input/InputManager/InputManagerPlatform.h"
#include "engine/input/InputManager/InputState.h"
#include "engine/testing/TestManagers.h"
#include "platform/framework/Framework.h"
#include "platform/input/EventQueue.h"
#include "platform/input/KeyState.h"
#include "platform/input_testing/FakePointer.h"

namespace input_test {

// A root without a device (camera manager as its core camera manager) and an
// initialised input manager on a fake pointer. Keys go through
// platform/input's own queue, pumped by a framework without a window.
// Subclasses choose the game pad; the default finds none.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::input::SyntheticEvents().TakeAll();
        platform::input::Keys().ReleaseAll();
        m_Managers.WithCamera();
        Tamber::TamberInitDirectX(nullptr, nullptr, 800, 600, 0);
        m_Manager = m_Managers.Create<Tamber::Input::tbInputManager, Tamber::Input::tbInputManagerPlatform>();
        auto pointer = std::make_unique<platform::input::testing::FakePointer>();
        m_Pointer = pointer.get();
        m_Manager->UsePointer(std::move(pointer));
        m_Manager->UseGamePadOpener([this] { return OpenGamePad(); });
        m_InitializeResult = m_Manager->Initialize();
    }

    void TearDown() override {
        m_Manager->Shutdown();
        Tamber::Tamber::GetInstance()->Shutdown();
        platform::input::Keys().ReleaseAll();
    }

    virtual platform::input::GamePadOpening OpenGamePad() { return {}; }

    void Key(int virtualKey, bool down) {
        platform::input::SyntheticEvents().PostKey(virtualKey, down);
        m_Framework.PumpMessages();
    }
    void Tap(int virtualKey) {
        platform::input::SyntheticEvents().PostKey(virtualKey, true);
        platform::input::SyntheticEvents().PostKey(virtualKey, false);
        m_Framework.PumpMessages();
    }

    // One frame of the manager; record 0 afterwards.
    const Tamber::Input::tbInputState& Poll() {
        EXPECT_EQ(m_Manager->Update(0), 1);
        return *m_Manager->GetState(0);
    }

    platform::framework::Framework m_Framework{platform::framework::FrameworkCallbacks{}};
    Tamber::Testing::tbTestManagers m_Managers;
    Tamber::Input::tbInputManagerPlatform* m_Manager = nullptr;
    platform::input::testing::FakePointer* m_Pointer = nullptr;
    int m_InitializeResult = 0;
};

}  // namespace input_test
