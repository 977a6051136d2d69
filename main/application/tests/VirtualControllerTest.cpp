#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Root/Tamber.h"
#include "engine/input/InputManager/InputManager.h"
#include "engine/input/InputManager/InputState.h"
#include "main/application/Application.h"
#include "main/application/tests/ApplicationTestSupport.h"
#include "main/application/tests/VirtualController.h"
#include "platform/framework/Switches.h"

namespace {

using application_test::VirtualController;

// What the program's input manager saw in each of its frames.
struct Seen {
    std::vector<int> present;
    std::vector<int> buttonA;
    std::vector<float> stickX;
};

// The whole program for 12 frames at the main menu: the input manager's own
// update reads the pad; from frame 6 the test holds A and the left stick right.
Seen RunWith(VirtualController* pad) {
    const application_test::ScopedTestHome home;
    auto seen = std::make_shared<Seen>();
    Tamber::tbApplicationJoins joins = Tamber::DefaultApplicationJoins();
    joins.managers[static_cast<std::size_t>(Tamber::tbManagerSlot::Input)].update = [seen, pad] {
        Tamber::Input::tbInputManager* input = Tamber::Input::tbInputManager::GetInstance();
        if (pad != nullptr && seen->present.size() == 6) {
            pad->SetButton(VirtualController::Button::A, true);
            pad->SetAxis(VirtualController::Axis::LeftX, 32767);
        }
        const int result = input->Update(0);
        seen->present.push_back(input->IsJoystickPresent());
        seen->buttonA.push_back(input->GetState(0)->Buttons[0]);
        seen->stickX.push_back(input->GetState(0)->Axes[0]);
        return result;
    };
    const char* arguments[] = {
        "whirlcrest", "-quitafterframe", "12", "-windowed",          "-width",
        "64",         "-height",         "48", "-constantframetime", "-noerrormsgboxes"};
    platform::framework::SetCommandLine(static_cast<int>(std::size(arguments)), arguments);
    int result = -1;
    {
        Tamber::tbApplication application(std::move(joins));
        result = application.Run();
    }
    platform::framework::SetCommandLine(0, nullptr);
    EXPECT_EQ(result, 0);
    return *seen;
}

// Attached before the program starts, the virtual controller is the game's
// controller from the first frame, and what the test presses on it reaches
// the input record as a real pad's would.
TEST(VirtualController, TheProgramTakesItAsItsGameController) {
    VirtualController pad;
    ASSERT_TRUE(pad.Attached());
    const Seen seen = RunWith(&pad);
    ASSERT_EQ(seen.present.size(), 12u);
    EXPECT_EQ(seen.present, std::vector<int>(12, 1));
    EXPECT_EQ(seen.buttonA[5], 0);
    EXPECT_EQ(seen.buttonA[6], 1);
    EXPECT_EQ(seen.stickX[5], 0.0f);
    EXPECT_EQ(seen.stickX[6], 1.0f);
}

// Without one the program has none, and once one has gone the next run has none either.
TEST(VirtualController, WithoutOneTheProgramHasNoController) {
    {
        VirtualController pad;
        ASSERT_TRUE(pad.Attached());
    }
    const Seen seen = RunWith(nullptr);
    ASSERT_EQ(seen.present.size(), 12u);
    EXPECT_EQ(seen.present, std::vector<int>(12, 0));
}

}  // namespace
