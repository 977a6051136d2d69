/*
 * Drives the manager's device and message callbacks directly and checks what they return, log or
 * show in a box. The options dialog, the two device settings and the device-changing flag are
 * reached through free functions, so their state does not live in the fixture object.
 */
#include <string>
#include <vector>

#include "engine/framework/FrameworkManager/FrameworkFlags.h"
#include "engine/framework/OptionsDialog/OptionsDialog.h"
#include "engine/framework/tests/FrameworkTestSupport.h"
#include "platform/input/VirtualKeys.h"

namespace framework_test {
namespace {

using Strings = std::vector<std::string>;
using platform::framework::DeviceCaps;

struct CapsCase {
    DeviceCaps caps;
    bool accepted;
};

TEST_F(FrameworkTest, ADeviceWithoutTheNeededFeaturesIsRefusedWithTheBox) {
    const std::vector<CapsCase> cases = {
        {{true, true, true}, true},
        {{false, true, true}, false},
        {{true, false, true}, false},
        {{true, true, false}, false},
    };
    for (const CapsCase& test : cases) {
        // Emptied for each case, since an accepted device must add no box at all.
        boxes.clear();
        platform::framework::DeviceSettings settings;
        EXPECT_EQ(manager->ModifyDeviceSettings(settings, test.caps), test.accepted);
        EXPECT_EQ(boxes, test.accepted ? Strings{} : Strings{"Error Message: Harware not compatible"});
    }
}

TEST_F(FrameworkTest, F2HidesTheShownDialogWithoutApplyingAnything) {
    Tamber::Framework::COptionsDialog& dialog = Tamber::Framework::OptionsDialog();
    // Working and saved settings differ, so putting the saved ones back, as Cancel does, would
    // turn 800 into 1920.
    Tamber::Framework::WorkingDeviceSettings() = {800, 600, 0, true, 0, 0};
    Tamber::Framework::SavedDeviceSettings() = {1920, 1080, 0, false, 60, 0};
    platform::framework::WindowMessage f2;
    f2.kind = platform::framework::WindowMessage::Kind::Key;
    f2.key.down = true;
    f2.virtualKey = platform::input::vk::kF2;

    // Hidden, F2 does nothing.
    EXPECT_FALSE(manager->MsgProc(f2));
    EXPECT_FALSE(dialog.IsShown());

    dialog.SetShown(true);
    manager->MsgProc(f2);
    EXPECT_FALSE(dialog.IsShown());
    EXPECT_EQ(Tamber::Framework::WorkingDeviceSettings().backBufferWidth, 800);
}

TEST_F(FrameworkTest, DeviceObjectsFollowADeviceChangeOnly) {
    manager->OnDeviceLost();
    manager->OnDeviceReset(*device);
    EXPECT_EQ(log, Strings{});
    Tamber::Framework::SetDeviceChanging(true);
    manager->OnDeviceLost();
    manager->OnDeviceReset(*device);
    // Switched off again before the check so that later tests start without it; in both directions
    // the shadow targets go before the HDR objects.
    Tamber::Framework::SetDeviceChanging(false);
    EXPECT_EQ(log, (Strings{"release shadow targets eye 1", "hdr release eye 1",
                            "create shadow targets eye 1", "hdr create eye 1"}));
}

}  // namespace
}  // namespace framework_test
