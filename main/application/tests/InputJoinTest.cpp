/*
 * Checks what the input slot's default hooks connect to the rest of the engine. Between Start and
 * Stop the fly-through camera reads the input manager's record 0, and texture loading can learn
 * whether a game controller is attached. After Stop the camera reads zeros and no controller is
 * reported. The tests call Start and Stop themselves so they can compare the answers on both sides
 * of the shutdown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/camera/CameraFlyThrough/FlyThroughInput.h"
#include "engine/core/Root/TamberPlatform.h"
#include "engine/input/InputManager/InputManager.h"
#include "engine/input/InputManager/InputState.h"
#include "engine/material/Texture/ControllerPresence.h"
#include "engine/testing/TestManagers.h"
#include "main/application/ManagerTable.h"
#include "platform/input_testing/VirtualGamePad.h"

namespace {

using platform::input::testing::VirtualGamePad;

// The input manager's slot, started and shut down as the application does.
class InputJoin : public ::testing::Test {
protected:
    void SetUp() override {
        m_Managers.WithCamera();
        Tamber::TamberInitDirectX(nullptr, nullptr, 640, 480, 0);
        m_Hooks = Tamber::DefaultApplicationJoins()
                      .managers[static_cast<std::size_t>(Tamber::tbManagerSlot::Input)];
    }
    void TearDown() override {
        // A test that called Stop has left m_Input null, so the shutdown hook is not run twice; a
        // test that failed an ASSERT before its Stop is still shut down here.
        if (m_Input != nullptr) {
            Stop();
        }
        Tamber::Tamber::GetInstance()->Shutdown();
        Tamber::Camera::SetFlyThroughInputSource({});
        Tamber::Material::SetControllerPresenceQuery({});
    }

    int Start() {
        // The hooks reach the manager without being passed it, so it must exist before initialize
        // and, in Stop, until shutdown has returned.
        m_Input = m_Hooks.create();
        return m_Hooks.initialize();
    }
    void Stop() {
        m_Hooks.shutdown();
        m_Input.reset();
    }

    Tamber::Testing::tbTestManagers m_Managers;
    Tamber::tbManagerHooks m_Hooks;
    std::unique_ptr<Tamber::tbIOwnedManager> m_Input;
};

TEST_F(InputJoin, TheFlyThroughCameraReadsRecordZeroUntilTheManagerGoes) {
    ASSERT_EQ(Start(), 1);
    Tamber::Input::tbInputState& state = *Tamber::Input::tbInputManager::GetInstance()->GetState(0);
    state.Axes[0] = 0.25f;
    state.Axes[1] = -0.5f;
    state.RightTrigger = 1000.0f;
    state.LeftTrigger = 0.0f;
    Tamber::Camera::tbFlyThroughInput controls = Tamber::Camera::ReadFlyThroughInput();
    EXPECT_EQ(controls.secondAxis, 0.25f);
    EXPECT_EQ(controls.thirdAxis, -0.5f);
    EXPECT_EQ(controls.firstTrigger, 1000.0f);
    EXPECT_EQ(controls.secondTrigger, 0.0f);
    EXPECT_FALSE(Tamber::Material::IsControllerPresent());

    Stop();
    controls = Tamber::Camera::ReadFlyThroughInput();
    EXPECT_EQ(controls.secondAxis, 0.0f);
    EXPECT_EQ(controls.firstTrigger, 0.0f);
    EXPECT_EQ(Tamber::Input::tbInputManager::PeekInstance(), nullptr);
}

TEST_F(InputJoin, TextureLoadingSeesAnAttachedGameController) {
    std::string error;
    const std::unique_ptr<VirtualGamePad> pad = VirtualGamePad::Attach(error);
    ASSERT_NE(pad, nullptr) << error;
    ASSERT_EQ(Start(), 1);
    EXPECT_TRUE(Tamber::Material::IsControllerPresent());
    Stop();
    // The pad is still attached here, so the answer changes because the manager went, not because
    // the device did.
    EXPECT_FALSE(Tamber::Material::IsControllerPresent());
}

}  // namespace
