#pragma once

#include <memory>

namespace platform::gfx {
class Device;
}
namespace platform::window {
class Window;
}

namespace Tamber {

// The driver-stereo calls the root makes. Every call answers whether it
// succeeded; the root ignores failures. The default driver is absent: every
// call fails, so stereo stays unavailable.
class tbIStereoDriver {
public:
    virtual ~tbIStereoDriver() = default;
    // Mode 2 is the direct driver mode.
    virtual bool SetDriverMode(int mode) = 0;
    virtual bool IsEnabled(bool& enabled) = 0;
    virtual bool Enable() = 0;
    virtual bool CreateHandle(platform::gfx::Device* device, void*& handle) = 0;
    virtual bool GetEyeSeparation(void* handle, float& separation) = 0;
    virtual bool SetNotificationMessage(void* handle, platform::window::Window* window, int message) = 0;
    // 1 the right eye, 2 the left eye.
    virtual bool SetActiveEye(void* handle, int eye) = 0;
};

// The driver that is not there.
std::unique_ptr<tbIStereoDriver> MakeAbsentStereoDriver();

// Run while the device is created: puts the driver into direct mode, enables
// stereo when it is off, and marks stereo available on the root. Any failure
// leaves stereo unavailable. Returns 1.
int DetectStereoDriver();

}  // namespace Tamber
