/*
 * Checks that pumping messages updates the global key state, whether or not the program's
 * messageProc claims the message. Presses are sent with the callback returning true and releases
 * with it returning false, so both paths are covered.
 */
#include <gtest/gtest.h>

#include "platform/framework/Framework.h"
#include "platform/input/EventQueue.h"
#include "platform/input/KeyState.h"
#include "platform/input/VirtualKeys.h"

namespace platform::framework {
namespace {

class KeyStateFeed : public ::testing::Test {
protected:
    void SetUp() override {
        // The event queue and the key state outlive a test, so leftovers are removed first.
        input::SyntheticEvents().TakeAll();
        input::Keys().ReleaseAll();
    }
    void TearDown() override { input::Keys().ReleaseAll(); }
};

TEST_F(KeyStateFeed, EveryDispatchedKeyAndButtonReachesTheKeyState) {
    bool handled = true;
    FrameworkCallbacks callbacks;
    // Even messages the program handles itself change the key state.
    callbacks.messageProc = [&handled](const WindowMessage&) { return handled; };
    // Neither a window nor a device is created; PumpMessages dispatches synthetic events without
    // them.
    Framework framework(callbacks);
    input::SyntheticEvents().PostKey(input::vk::kOemMinus, true);
    input::SyntheticEvents().PostMouseButton(3, true, 5, 5);
    framework.PumpMessages();
    EXPECT_TRUE(input::Keys().ReadKey(input::vk::kOemMinus).held);
    EXPECT_TRUE(input::Keys().ReadMouseButton(3).held);

    // The callback holds this by reference, so the releases below take the unhandled path.
    handled = false;
    input::SyntheticEvents().PostKey(input::vk::kOemMinus, false);
    input::SyntheticEvents().PostMouseButton(3, false, 5, 5);
    framework.PumpMessages();
    EXPECT_FALSE(input::Keys().ReadKey(input::vk::kOemMinus).held);
    EXPECT_FALSE(input::Keys().ReadMouseButton(3).held);
}

}  // namespace
}  // namespace platform::framework
