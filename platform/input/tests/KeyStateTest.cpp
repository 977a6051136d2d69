/*
 * Checks how KeyState turns key and mouse-button events into readings, and how virtual-key codes
 * map to SDL scancodes and back. The KeyState tests feed events to a fresh object and then read
 * it. Reading is part of what is tested: it uses up the latched press, so the order and number of
 * reads in each test matter.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_scancode.h>

#include "platform/input/KeyState.h"
#include "platform/input/VirtualKeys.h"

namespace platform::input {
namespace {

TEST(KeyState, HeldIsDownOrPressedSinceTheLastReading) {
    KeyState keys;
    EXPECT_FALSE(keys.ReadKey('W').held);

    keys.OnKey('W', true);
    KeyReading first = keys.ReadKey('W');
    EXPECT_TRUE(first.held);
    EXPECT_TRUE(first.pressed);
    // With no event in between, the key is still down but its press was already reported by the
    // first reading.
    KeyReading second = keys.ReadKey('W');
    EXPECT_TRUE(second.held);
    EXPECT_FALSE(second.pressed);

    // A press and release between two readings is seen by the next one only.
    keys.OnKey('W', false);
    keys.OnKey('D', true);
    keys.OnKey('D', false);
    first = keys.ReadKey('D');
    EXPECT_TRUE(first.held);
    EXPECT_TRUE(first.pressed);
    EXPECT_FALSE(keys.ReadKey('D').held);
    // W's press was used up by the readings above, so its release leaves nothing latched.
    EXPECT_FALSE(keys.ReadKey('W').held);
}

TEST(KeyState, RepeatsOfAHeldKeyAreNoNewPress) {
    KeyState keys;
    keys.OnKey(vk::kReturn, true);
    // Uses up the first press; otherwise `pressed` below could come from it instead of from the
    // repeat.
    keys.ReadKey(vk::kReturn);
    keys.OnKey(vk::kReturn, true);
    const KeyReading reading = keys.ReadKey(vk::kReturn);
    EXPECT_TRUE(reading.held);
    EXPECT_FALSE(reading.pressed);
}

TEST(KeyState, FocusLossReleasesKeysButtonsAndLatches) {
    KeyState keys;
    keys.OnKey(vk::kShift, true);
    // A is already up again, so just its latch is left to clear, while Shift and the button are
    // still down.
    keys.OnKey('A', true);
    keys.OnKey('A', false);
    keys.OnMouseButton(1, true);
    keys.ReleaseAll();
    EXPECT_FALSE(keys.ReadKey(vk::kShift).held);
    EXPECT_FALSE(keys.ReadKey('A').held);
    EXPECT_FALSE(keys.ReadMouseButton(1).held);
}

TEST(KeyState, MouseButtonsLatchLikeKeysAndOutOfRangeCodesReadUp) {
    KeyState keys;
    keys.OnMouseButton(3, true);
    keys.OnMouseButton(3, false);
    EXPECT_TRUE(keys.ReadMouseButton(3).held);
    EXPECT_FALSE(keys.ReadMouseButton(3).held);
    EXPECT_FALSE(keys.ReadMouseButton(1).held);

    keys.OnKey(0x1FF, true);
    keys.OnMouseButton(9, true);
    EXPECT_FALSE(keys.ReadKey(0x1FF).held);
    EXPECT_FALSE(keys.ReadMouseButton(9).held);
}

TEST(VirtualKeys, TheInputManagersExtraKeysHaveTheirCodes) {
    struct Case {
        int scancode;
        int virtualKey;
    };
    for (const Case& row : {Case{SDL_SCANCODE_PAUSE, 0x13}, Case{SDL_SCANCODE_RALT, vk::kMenu},
                            Case{SDL_SCANCODE_LALT, vk::kMenu}, Case{SDL_SCANCODE_MINUS, 0xBD},
                            Case{SDL_SCANCODE_EQUALS, 0xBB}}) {
        EXPECT_EQ(VirtualKeyFromScancode(row.scancode), row.virtualKey) << row.scancode;
    }
    // Both Alt keys share one virtual key, so the way back has to pick one: the left.
    EXPECT_EQ(ScancodeFromVirtualKey(vk::kMenu), SDL_SCANCODE_LALT);
    EXPECT_EQ(ScancodeFromVirtualKey(vk::kOemMinus), SDL_SCANCODE_MINUS);
}

}  // namespace
}  // namespace platform::input
