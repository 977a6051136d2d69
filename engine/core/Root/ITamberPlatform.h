#pragma once

namespace platform::gfx {
class Device;
}
namespace platform::window {
class Window;
}

namespace Tamber {

// The root's platform half: the graphics device and the main window, neither
// owned by the root.
class ITamberPlatform {
public:
    virtual ~ITamberPlatform() = default;
    virtual platform::gfx::Device* GetDevice() const = 0;
    virtual void SetDevice(platform::gfx::Device* device) = 0;
    virtual platform::window::Window* GetWindow() const = 0;
    virtual void SetWindow(platform::window::Window* window) = 0;

    // The registered root's platform interface.
    static ITamberPlatform* GetInstance();
};

}  // namespace Tamber
