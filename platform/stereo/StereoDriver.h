#pragma once

#include <memory>

namespace platform::stereo {

// The driver-stereo service (shutter glasses driven by the graphics driver).
// Linux offers none, so the one driver here answers every call with failure
// and side-by-side stereo, done with viewports, is the only stereo there is.
// Handles are opaque.
class Driver {
public:
    virtual ~Driver() = default;
    // Whether a stereo driver answered at all.
    virtual bool Present() const = 0;
    // Mode 2 is the direct mode. False when refused.
    virtual bool SetDriverMode(int mode) = 0;
    virtual bool IsEnabled(bool& enabled) = 0;
    virtual bool Enable() = 0;
    virtual bool CreateHandle(void*& handle) = 0;
    virtual bool GetEyeSeparation(void* handle, float& separation) = 0;
    virtual bool SetNotificationMessage(void* handle, int message) = 0;
    // 1 the right eye, 2 the left eye.
    virtual bool SetActiveEye(void* handle, int eye) = 0;
};

// The machine's stereo driver: the absent one.
std::unique_ptr<Driver> OpenDriver();

}  // namespace platform::stereo
