/*
 * Hands out a driver that refuses each request, as an object rather than null, so callers can test
 * results without a null check. IsEnabled and CreateHandle also clear their output, while
 * GetEyeSeparation leaves the caller's value untouched.
 */
#include "platform/stereo/StereoDriver.h"

namespace platform::stereo {
namespace {

class AbsentDriver final : public Driver {
public:
    bool Present() const override { return false; }
    bool SetDriverMode(int) override { return false; }
    bool IsEnabled(bool& enabled) override {
        enabled = false;
        return false;
    }
    bool Enable() override { return false; }
    bool CreateHandle(void*& handle) override {
        handle = nullptr;
        return false;
    }
    bool GetEyeSeparation(void*, float&) override { return false; }
    bool SetNotificationMessage(void*, int) override { return false; }
    bool SetActiveEye(void*, int) override { return false; }
};

}  // namespace

std::unique_ptr<Driver> OpenDriver() {
    return std::make_unique<AbsentDriver>();
}

}  // namespace platform::stereo
