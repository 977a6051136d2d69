#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Root/ITamberPlatform.h"
#include "engine/core/Root/StereoDriver.h"
#include "engine/core/Root/Tamber.h"

namespace Tamber {

// What the root asks of the graphics device at the frame's edges; the
// application shell connects them to the device. Unset hooks do nothing
// (BeginFrame then reports that no scene began).
struct tbFrameHooks {
    // Clears the whole viewport to `argb` (0xAARRGGBB), depth 1 and stencil 0:
    // target and depth when `fullClear`, depth only otherwise; then begins
    // the scene. True when the scene began.
    std::function<bool(bool fullClear, std::uint32_t argb)> beginFrame;
    // Ends the scene and, when `present`, presents the back buffer.
    std::function<void(bool present)> endFrame;
    // Sets the viewport (depth range 0 to 1) and turns clipping on.
    std::function<void(int x, int y, int width, int height)> setEyeViewport;
    // Asks the main window to close.
    std::function<void()> closeWindow;
};

// The clear colour as one 0xAARRGGBB value: each component times 255,
// truncated toward zero, its low eight bits.
std::uint32_t ClearColorToArgb(float red, float green, float blue, float alpha);

// The concrete root: the device, the main window and the stereo control.
class TamberPlatform : public Tamber, public ITamberPlatform {
public:
    TamberPlatform();
    ~TamberPlatform() override;

    int BeginFrame(int fullClear) override;
    int EndFrame(int present) override;
    int Reset() override;
    int CloseWindow() override;
    int InitStereo() override;
    int SetStereoEye(int eye) override;
    int GetStereoEye() const override { return m_Eye; }

    platform::gfx::Device* GetDevice() const override { return m_Device; }
    void SetDevice(platform::gfx::Device* device) override { m_Device = device; }
    platform::window::Window* GetWindow() const override { return m_Window; }
    void SetWindow(platform::window::Window* window) override { m_Window = window; }

    void SetFrameHooks(tbFrameHooks hooks);
    void SetStereoDriver(std::unique_ptr<tbIStereoDriver> driver);
    tbIStereoDriver& GetStereoDriver() { return *m_StereoDriver; }
    float GetEyeSeparation() const { return m_EyeSeparation; }
    int GetStereoNotificationMessage() const { return m_StereoMessage; }

private:
    platform::gfx::Device* m_Device = nullptr;
    platform::window::Window* m_Window = nullptr;
    void* m_StereoHandle = nullptr;
    int m_StereoMessage = 3000;
    float m_EyeSeparation = 0.1f;
    int m_Eye = 1;
    tbFrameHooks m_FrameHooks;
    std::unique_ptr<tbIStereoDriver> m_StereoDriver;
};

// Hands the device, the window and the back-buffer size to the root, runs
// Tamber::Init and, when the low byte of `stereo` is set, InitStereo.
// Returns the root.
Tamber* TamberInitDirectX(platform::gfx::Device* device, platform::window::Window* window,
                          int backBufferWidth, int backBufferHeight, int stereo);

}  // namespace Tamber
