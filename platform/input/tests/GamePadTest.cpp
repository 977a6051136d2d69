/*
 * Tests axis scaling directly and the rest of the game pad code through SDL, using a virtual pad
 * in place of hardware. The fixture attaches the virtual pad and opens it with OpenFirstGamePad;
 * the tests then set its controls and compare what Read returns. The first and last tests stand
 * outside the fixture because they need no pad.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/input/GamePad.h"
#include "platform/input_testing/VirtualGamePad.h"

namespace platform::input {
namespace {

using testing::VirtualGamePad;

TEST(GamePad, ScalesRawAxesTruncatingThenClamping) {
    struct Case {
        int raw;
        int scaled;
    };
    // 32 scales to 0.98 and truncates to 0, while 33 gives 1.007 and becomes 1. The lowest raw
    // value, -32768, must still give -1000.
    for (const Case& row : {Case{0, 0}, Case{32767, 1000}, Case{-32768, -1000}, Case{7865, 240},
                            Case{16384, 500}, Case{-16384, -500}, Case{32, 0}, Case{33, 1}}) {
        EXPECT_EQ(ScaleGamePadAxis(row.raw), row.scaled) << row.raw;
    }
}

class GamePadOnVirtualPad : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // The virtual pad has to be attached before opening, since OpenFirstGamePad looks for
        // controllers once and does not wait. A failed ASSERT here keeps the test body from
        // running without a pad.
        m_virtual = VirtualGamePad::Attach(error);
        ASSERT_NE(m_virtual, nullptr) << error;
        GamePadOpening opening = OpenFirstGamePad();
        ASSERT_NE(opening.pad, nullptr) << opening.error;
        m_pad = std::move(opening.pad);
    }

    GamePadState Read() {
        GamePadState state;
        EXPECT_TRUE(m_pad->Read(state));
        return state;
    }

    std::unique_ptr<VirtualGamePad> m_virtual;
    // Declared after m_virtual and therefore destroyed first, so the controller is closed while
    // the virtual pad is still attached.
    std::unique_ptr<GamePad> m_pad;
};

TEST_F(GamePadOnVirtualPad, ReadsSticksAndFoldsTheTriggersIntoZ) {
    m_virtual->SetAxis(VirtualGamePad::Axis::LeftX, 32767);
    m_virtual->SetAxis(VirtualGamePad::Axis::LeftY, -16384);
    m_virtual->SetAxis(VirtualGamePad::Axis::RightX, 7865);
    m_virtual->SetAxis(VirtualGamePad::Axis::RightY, -32768);
    m_virtual->SetAxis(VirtualGamePad::Axis::LeftTrigger, 6554);
    m_virtual->SetAxis(VirtualGamePad::Axis::RightTrigger, 19661);
    const GamePadState state = Read();
    EXPECT_EQ(state.x, 1000);
    EXPECT_EQ(state.y, -500);
    EXPECT_EQ(state.rx, 240);
    EXPECT_EQ(state.ry, -1000);
    // 6554 scales to 200 and 19661 to 600, so the harder pull on the right trigger makes z
    // negative, at -400.
    EXPECT_EQ(state.z, 200 - 600);
}

TEST_F(GamePadOnVirtualPad, TheDpadIsAHatClockwiseFromUp) {
    using Button = VirtualGamePad::Button;
    struct Case {
        Button first;
        Button second;
        int hat;
    };
    // A single direction is written as the same button twice; pressing it again changes nothing.
    for (const Case& row :
         {Case{Button::Up, Button::Up, 0}, Case{Button::Up, Button::Right, 4500},
          Case{Button::Right, Button::Right, 9000}, Case{Button::Down, Button::Right, 13500},
          Case{Button::Down, Button::Down, 18000}, Case{Button::Down, Button::Left, 22500},
          Case{Button::Left, Button::Left, 27000}, Case{Button::Up, Button::Left, 31500}}) {
        // Clears the previous row's directions, which would otherwise stay held and mix into this
        // one.
        m_virtual->CentreDirections();
        m_virtual->SetButton(row.first, true);
        m_virtual->SetButton(row.second, true);
        EXPECT_EQ(Read().hat, row.hat) << row.hat;
    }
    m_virtual->CentreDirections();
    EXPECT_EQ(Read().hat, GamePadState::kHatCentred);
}

TEST_F(GamePadOnVirtualPad, ButtonsComeInTheJoystickOrder) {
    using Button = VirtualGamePad::Button;
    const Button order[] = {
        Button::A,    Button::B,    Button::X, Button::Y, Button::LeftShoulder, Button::RightShoulder,
        Button::Back, Button::Start};
    for (int index = 0; index < GamePadState::kButtonCount; ++index) {
        m_virtual->SetButton(order[index], true);
        const GamePadState state = Read();
        for (int other = 0; other < GamePadState::kButtonCount; ++other) {
            // Checks all eight flags on each pass, so a press that also showed up at a second
            // index would fail.
            EXPECT_EQ(state.buttons[static_cast<std::size_t>(other)], other == index)
                << index << " " << other;
        }
        // Released again so that the next pass has one button down.
        m_virtual->SetButton(order[index], false);
    }
}

TEST_F(GamePadOnVirtualPad, APadThatGoesAwayReadsNothingUntilOneIsBack) {
    m_virtual.reset();
    GamePadState state;
    // A marker value that shows whether a failed Read wrote to the state.
    state.x = 123;
    EXPECT_FALSE(m_pad->Read(state));
    EXPECT_EQ(state.x, 123);
    // With no pad to find, this also closes the old handle, so the later Reacquire starts from a
    // null controller.
    EXPECT_FALSE(m_pad->Reacquire());

    std::string error;
    m_virtual = VirtualGamePad::Attach(error);
    ASSERT_NE(m_virtual, nullptr) << error;
    EXPECT_TRUE(m_pad->Reacquire());
    m_virtual->SetAxis(VirtualGamePad::Axis::LeftX, 32767);
    // Reading a moved stick proves that the existing GamePad object now follows the newly attached
    // pad.
    EXPECT_EQ(Read().x, 1000);
}

// Holds only on a machine with no game controller plugged in, as a real one would be opened.
TEST(GamePad, NoPadAttachedOpensNothingWithoutError) {
    const GamePadOpening opening = OpenFirstGamePad();
    EXPECT_EQ(opening.pad, nullptr);
    EXPECT_TRUE(opening.error.empty()) << opening.error;
}

}  // namespace
}  // namespace platform::input
