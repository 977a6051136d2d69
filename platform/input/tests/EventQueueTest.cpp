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
    EXPECT_TRUE(queue.Empty());
    EXPECT_TRUE(queue.TakeAll().empty());
}

TEST(VirtualKeys, MapBothWaysForEveryKindOfKey) {
    for (int key :
         {static_cast<int>('A'), static_cast<int>('Z'), static_cast<int>('0'), static_cast<int>('7'), vk::kF1,
          vk::kF2, vk::kF8, vk::kF12, vk::kEscape, vk::kReturn, vk::kSpace, vk::kLeft}) {
        const int scancode = ScancodeFromVirtualKey(key);
        ASSERT_NE(scancode, 0) << key;
        EXPECT_EQ(VirtualKeyFromScancode(scancode), key) << key;
    }
    EXPECT_EQ(ScancodeFromVirtualKey(0x5B), 0);
    EXPECT_EQ(VirtualKeyFromScancode(0), 0);
}

}  // namespace
}  // namespace platform::input
