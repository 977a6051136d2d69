/*
 * Runs the input manager on SDL's virtual controller and checks what each poll writes into its
 * state record. A test sets raw axis or button values on the pad, calls Poll() to update the
 * manager once, and reads record 0 through a reference that stays live across polls. The cases
 * cover dead zones, triggers, the direction hat, button slots, keys and pointer being ignored
 * beside a pad, and a pad that vanishes mid-run. The pad has to be attached before the base
 * fixture initialises the manager.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/InputManager/InputState.h"
#include "engine/input/tests/InputFixture.h"
#include "platform/input/GamePad.h"
#include "platform/input/VirtualKeys.h"
#include "platform/input_testing/VirtualGamePad.h"

namespace input_test {
namespace {

using platform::input::testing::VirtualGamePad;
using Axis = VirtualGamePad::Axis;
using Button = VirtualGamePad::Button;
using Tamber::Input::tbInputState;

// Raw SDL values that read as these joystick units.
constexpr int kRaw240 = 7865;
// The scale is 1000 units for 32767 raw: 16384 x 1000 / 32767 is about 500.02, and 7865 gives
// about 240.03.
constexpr int kRaw500 = 16384;
constexpr int kRawFull = 32767;

// The input manager on SDL's virtual game controller, attached before Initialize.
class PadInputTest : public InputTest {
protected:
    // The base SetUp() ends in Initialize(), which gets its pad through OpenGamePad(), so a pad
    // attached any later would not be found there.
    void SetUp() override {
        std::string error;
        m_Pad = VirtualGamePad::Attach(error);
        ASSERT_NE(m_Pad, nullptr) << error;
        InputTest::SetUp();
    }
    void TearDown() override {
        // The manager shuts down while the device still exists; the pad goes afterwards.
        InputTest::TearDown();
        m_Pad.reset();
    }
    platform::input::GamePadOpening OpenGamePad() override { return platform::input::OpenFirstGamePad(); }

    std::unique_ptr<VirtualGamePad> m_Pad;
};

TEST_F(PadInputTest, AnAttachedPadIsPresent) {
    EXPECT_EQ(m_InitializeResult, 1);
    EXPECT_EQ(m_Manager->IsJoystickPresent(), 1);
    // The marker is -1 in a reset record, so 0 shows that the poll went through the pad.
    EXPECT_EQ(Poll().TriggerMarker, 0.0f);
}

TEST_F(PadInputTest, SticksHaveADeadZoneTheMainStickRescaledTheSecondNot) {
    struct Case {
        Axis axis;
        int raw;
        int index;
        float value;
    };
    // Raw 240 units reads as 0 on both sticks, in either direction on the main one. Up is positive
    // by default, so a positive raw Y gives a negative axis. The second stick passes 500 units
    // straight through as 0.5.
    for (const Case& row : {Case{Axis::LeftX, kRaw240, 0, 0.0f}, Case{Axis::LeftX, -kRaw240, 0, 0.0f},
                            Case{Axis::LeftX, kRawFull, 0, 1.0f}, Case{Axis::LeftY, kRawFull, 1, -1.0f},
                            Case{Axis::LeftY, -kRawFull, 1, 1.0f}, Case{Axis::RightX, kRaw500, 2, 0.5f},
                            Case{Axis::RightX, kRaw240, 2, 0.0f}, Case{Axis::RightY, kRaw500, 3, -0.5f}}) {
        m_Pad->SetAxis(row.axis, row.raw);
        EXPECT_FLOAT_EQ(Poll().Axes[row.index], row.value) << row.index << " raw " << row.raw;
        // Back to centre, so the next row deflects one axis only.
        m_Pad->SetAxis(row.axis, 0);
    }
    // Inversion flips the main stick's Y: the raw value that gave -1 in the table now gives 1.
    m_Manager->SetInvertY(true);
    m_Pad->SetAxis(Axis::LeftY, kRawFull);
    EXPECT_FLOAT_EQ(Poll().Axes[1], 1.0f);
}

TEST_F(PadInputTest, TheTriggersFoldedIntoZSetOneTriggerEach) {
    struct Case {
        int left;
        int right;
        float leftTrigger;
        float rightTrigger;
    };
    // Z = 0, 1 and -600 in joystick units.
    for (const Case& row : {Case{0, 0, 0.0f, 0.0f}, Case{33, 0, 1.0f, 0.0f}, Case{0, 19661, 0.0f, 600.0f}}) {
        // Left counts up and right counts down in Z: raw 33 on the left is about 1.007 units, so Z
        // is 1; raw 19661 on the right is about 600.02, so Z is -600. The sign picks the trigger
        // and the magnitude becomes its value.
        m_Pad->SetAxis(Axis::LeftTrigger, row.left);
        m_Pad->SetAxis(Axis::RightTrigger, row.right);
        const tbInputState& state = Poll();
        EXPECT_EQ(state.LeftTrigger, row.leftTrigger) << row.left << " " << row.right;
        EXPECT_EQ(state.RightTrigger, row.rightTrigger) << row.left << " " << row.right;
    }
}

TEST_F(PadInputTest, TheHatSetsOneDirectionButton) {
    struct Case {
        Button first;
        Button second;
        int button;  // -1: none
    };
    // A diagonal still sets a single button: up with right gives 7, up with left gives 6. Up with
    // down cancels out and sets none. Rows that name one direction twice just press it alone.
    for (const Case& row : {Case{Button::Up, Button::Right, 7}, Case{Button::Up, Button::Left, 6},
                            Case{Button::Down, Button::Down, 4}, Case{Button::Right, Button::Right, 5},
                            Case{Button::Up, Button::Down, -1}}) {
        // Directions pressed by the previous row would otherwise combine with this one.
        m_Pad->CentreDirections();
        m_Pad->SetButton(row.first, true);
        m_Pad->SetButton(row.second, true);
        const tbInputState& state = Poll();
        for (int button = 4; button <= 7; ++button) {
            EXPECT_EQ(state.Buttons[button], button == row.button ? 1 : 0) << row.button << " " << button;
        }
    }
    m_Pad->CentreDirections();
    const tbInputState& state = Poll();
    for (int button = 4; button <= 7; ++button) {
        EXPECT_EQ(state.Buttons[button], 0) << button;
    }
}

TEST_F(PadInputTest, PadButtonsLandInTheirSlots) {
    struct Case {
        Button pad;
        int button;
    };
    for (const Case& row : {Case{Button::A, 0}, Case{Button::B, 1}, Case{Button::X, 2}, Case{Button::Y, 3},
                            Case{Button::RightShoulder, 8}, Case{Button::LeftShoulder, 9},
                            Case{Button::Start, 10}, Case{Button::Back, 11}}) {
        m_Pad->SetButton(row.pad, true);
        const tbInputState& state = Poll();
        // Every slot is compared, so a pad button that also leaked into a second slot would fail
        // here.
        for (int button = 0; button < tbInputState::kButtonCount; ++button) {
            EXPECT_EQ(state.Buttons[button], button == row.button ? 1 : 0) << row.button << " " << button;
        }
        m_Pad->SetButton(row.pad, false);
        // The poll after the release moves the old state into the previous buttons, and it leaves
        // the slot clear for the next row.
        EXPECT_EQ(Poll().PreviousButtons[row.button], 1);
    }
}

TEST_F(PadInputTest, WithAPadKeysAndPointerChangeNothing) {
    // On the keyboard path, W would set button 7, D the right trigger to 1000 and space button 2.
    Key('W', true);
    Key('D', true);
    Key(platform::input::vk::kSpace, true);
    m_Pointer->position = platform::input::PointerPoint{100, 60};
    const tbInputState& state = Poll();
    for (int button = 0; button < tbInputState::kButtonCount; ++button) {
        EXPECT_EQ(state.Buttons[button], 0) << button;
    }
    EXPECT_EQ(state.RightTrigger, 0.0f);
    EXPECT_EQ(state.Cursor[0], 0.5f);
    EXPECT_EQ(state.Cursor[1], 0.5f);

    // A queued cursor stays until the next change.
    m_Manager->QueueStateUpdate(0, 20, 0.25f, true);
    // The first poll applies the queued 0.25. The second finds nothing queued and must not
    // overwrite it from the pointer.
    Poll();
    Poll();
    EXPECT_EQ(state.Cursor[0], 0.25f);
}

TEST_F(PadInputTest, APadThatGoesAwayLeavesTheRecordAsItWas) {
    m_Pad->SetAxis(Axis::LeftX, kRawFull);
    m_Pad->SetButton(Button::A, true);
    Poll();
    // The device disappears while the manager is still running on it.
    m_Pad.reset();
    const tbInputState& state = Poll();
    EXPECT_EQ(state.Axes[0], 1.0f);
    EXPECT_EQ(state.Buttons[0], 1);
    // Still 0: a poll that copied the current buttons into the previous ones would have made this
    // 1. The whole record is left alone, not just the current values.
    EXPECT_EQ(state.PreviousButtons[0], 0);
    // Presence is not withdrawn when the device is lost, so the manager does not report a switch
    // to the keyboard.
    EXPECT_EQ(m_Manager->IsJoystickPresent(), 1);
}

}  // namespace
}  // namespace input_test
