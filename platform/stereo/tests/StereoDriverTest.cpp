/*
 * Opens the driver and checks that each call fails and what it leaves in its output argument.
 */
#include <gtest/gtest.h>

#include "platform/stereo/StereoDriver.h"

namespace platform::stereo {
namespace {

TEST(StereoDriver, ReportsNoDriverAndRefusesEveryCall) {
    std::unique_ptr<Driver> driver = OpenDriver();
    ASSERT_NE(driver, nullptr);
    EXPECT_FALSE(driver->Present());
    EXPECT_FALSE(driver->SetDriverMode(2));
    // Starts true, and the handle below starts non-null, so the checks pass only if the calls
    // really write false and null.
    bool enabled = true;
    EXPECT_FALSE(driver->IsEnabled(enabled));
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(driver->Enable());
    void* handle = &enabled;
    EXPECT_FALSE(driver->CreateHandle(handle));
    EXPECT_EQ(handle, nullptr);
    float separation = 0.25f;
    EXPECT_FALSE(driver->GetEyeSeparation(handle, separation));
    EXPECT_EQ(separation, 0.25f);
    EXPECT_FALSE(driver->SetNotificationMessage(handle, 3000));
    EXPECT_FALSE(driver->SetActiveEye(handle, 1));
}

}  // namespace
}  // namespace platform::stereo
