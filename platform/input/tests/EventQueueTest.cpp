/*
 * Checks the event queue and the two key-mapping functions without a window or a keyboard. The
 * queue test uses a local EventQueue, so it leaves the process-wide one alone. For the mapping,
 * one test goes there and back, and two tables pin the numbers in each direction.
 */
#include <gtest/gtest.h>

#include "platform/input/EventQueue.h"
#include "platform/input/VirtualKeys.h"

namespace platform::input {
namespace {

using Kind = SyntheticEvent::Kind;

TEST(EventQueue, HandsOutEventsOnceInPostingOrder) {
    EventQueue queue;
    queue.PostMouseButton(1, true, 40, 30);
    queue.PostMouseButton(1, false, 40, 30);
    queue.PostKey(vk::kEscape, true);

    const std::vector<SyntheticEvent> events = queue.TakeAll();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, Kind::MouseButtonDown);
    EXPECT_EQ(events[0].button, 1);
    EXPECT_EQ(events[0].x, 40);
    EXPECT_EQ(events[0].y, 30);
    EXPECT_EQ(events[1].kind, Kind::MouseButtonUp);
    EXPECT_EQ(events[2].kind, Kind::KeyDown);
    EXPECT_EQ(events[2].virtualKey, vk::kEscape);
    // Taking the events must also empty the queue, or the same click would be delivered again on
    // the next pass.
    EXPECT_TRUE(queue.Empty());
    EXPECT_TRUE(queue.TakeAll().empty());
}

TEST(VirtualKeys, MapBothWaysForEveryKindOfKey) {
    // Samples the letters, the digits with the separate zero, the function keys and the named
    // table, so each branch of both functions is taken.
    for (int key :
         {static_cast<int>('A'), static_cast<int>('Z'), static_cast<int>('0'), static_cast<int>('7'), vk::kF1,
          vk::kF2, vk::kF8, vk::kF12, vk::kEscape, vk::kReturn, vk::kSpace, vk::kLeft}) {
        const int scancode = ScancodeFromVirtualKey(key);
        ASSERT_NE(scancode, 0) << key;
        EXPECT_EQ(VirtualKeyFromScancode(scancode), key) << key;
    }
    // 0x5B is the code just after 'Z', and no table row uses it.
    EXPECT_EQ(ScancodeFromVirtualKey(0x5B), 0);
    EXPECT_EQ(VirtualKeyFromScancode(0), 0);
}

// Scancodes are the keyboard's USB usage numbers, fixed by key position; the
// first and last of each run and every named key, with the neighbours just
// outside the runs, which have no virtual key.
TEST(VirtualKeys, EachScancodeGivesItsFixedVirtualKey) {
    struct Case {
        int scancode;
        int virtualKey;
    };
    // Literal numbers are used instead of the vk constants, because a wrong constant would cancel
    // out in the round trip above. Scancodes 40 and 88 both expect 0x0D, and the left and right
    // modifiers also share a code, so this direction is many to one.
    const Case cases[] = {
        {3, 0},      {4, 'A'},    {5, 'B'},   {29, 'Z'},   {30, '1'},   {38, '9'},   {39, '0'},  {40, 0x0D},
        {41, 0x1B},  {42, 0x08},  {43, 0x09}, {44, 0x20},  {57, 0},     {58, 0x70},  {59, 0x71}, {69, 0x7B},
        {70, 0},     {79, 0x27},  {80, 0x25}, {81, 0x28},  {82, 0x26},  {88, 0x0D},  {104, 0},   {224, 0x11},
        {225, 0x10}, {226, 0x12}, {227, 0},   {228, 0x11}, {229, 0x10}, {230, 0x12}, {231, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VirtualKeyFromScancode(c.scancode), c.virtualKey) << "scancode " << c.scancode;
    }
}

// A key that two positions share (Return, Shift, Control) posts the main
// one's scancode.
TEST(VirtualKeys, EachVirtualKeyGivesItsFixedScancode) {
    struct Case {
        int virtualKey;
        int scancode;
    };
    // The characters '@', '[', '/' and ':' are the direct neighbours of the letter and digit
    // ranges, as 0x6F and 0x7C are of F1 to F12, so a bound that is off by one shows up here.
    const Case cases[] = {
        {'@', 0},   {'A', 4},   {'Z', 29},   {'[', 0},    {'/', 0},    {'0', 39},  {'1', 30},
        {'9', 38},  {':', 0},   {0x6F, 0},   {0x70, 58},  {0x7B, 69},  {0x7C, 0},  {0x08, 42},
        {0x09, 43}, {0x0D, 40}, {0x10, 225}, {0x11, 224}, {0x12, 226}, {0x1B, 41}, {0x20, 44},
        {0x25, 80}, {0x26, 82}, {0x27, 79},  {0x28, 81},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScancodeFromVirtualKey(c.virtualKey), c.scancode) << "virtual key " << c.virtualKey;
    }
}

}  // namespace
}  // namespace platform::input
