/*
 * Supplies the driver whose every call fails, and probes whichever driver the root holds. The
 * probe reaches the root through Tamber::GetInstance, so a TamberPlatform must be registered
 * before it runs.
 */
#include "engine/core/Root/StereoDriver.h"

#include "engine/core/Root/TamberPlatform.h"

namespace Tamber {
namespace {

// Output parameters are left untouched, so a caller must check the result before reading them.
class AbsentStereoDriver final : public tbIStereoDriver {
public:
    bool SetDriverMode(int) override { return false; }
    bool IsEnabled(bool&) override { return false; }
    bool Enable() override { return false; }
    bool CreateHandle(platform::gfx::Device*, void*&) override { return false; }
    bool GetEyeSeparation(void*, float&) override { return false; }
    bool SetNotificationMessage(void*, platform::window::Window*, int) override { return false; }
    bool SetActiveEye(void*, int) override { return false; }
};

constexpr int kDirectDriverMode = 2;

}  // namespace

std::unique_ptr<tbIStereoDriver> MakeAbsentStereoDriver() {
    return std::make_unique<AbsentStereoDriver>();
}

int DetectStereoDriver() {
    auto* root = dynamic_cast<TamberPlatform*>(Tamber::GetInstance());
    tbIStereoDriver& driver = root->GetStereoDriver();
    // With the absent driver the probe ends here, and the root's stereo flag stays as it was.
    if (!driver.SetDriverMode(kDirectDriverMode)) {
        return 1;
    }
    bool enabled = false;
    if (!driver.IsEnabled(enabled)) {
        return 1;
    }
    if (!enabled) {
        driver.Enable();
    }
    root->SetStereoAvailable(true);
    return 1;
}

}  // namespace Tamber
