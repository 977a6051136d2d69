/*
 * Supplies the root with callbacks that drive the platform device, and with a stereo driver that
 * forwards to the platform's own. Each device callback asks the root for its device when it runs
 * and does nothing if there is none. A frame runs from beginFrame, which clears and opens the
 * scene, to endFrame, which closes it and may present it.
 */
#include "engine/framework/FrameworkManager/RootFrameHooks.h"

#include <utility>

#include "engine/core/Root/TamberPlatform.h"
#include "platform/gfx/Device.h"
#include "platform/stereo/StereoDriver.h"

namespace Tamber::Framework {
namespace {

class PlatformStereoDriver final : public tbIStereoDriver {
public:
    PlatformStereoDriver() : m_driver(platform::stereo::OpenDriver()) {}
    bool SetDriverMode(int mode) override { return m_driver->SetDriverMode(mode); }
    bool IsEnabled(bool& enabled) override { return m_driver->IsEnabled(enabled); }
    bool Enable() override { return m_driver->Enable(); }
    // The device argument is dropped, because the platform driver makes a handle without one.
    bool CreateHandle(platform::gfx::Device*, void*& handle) override {
        return m_driver->CreateHandle(handle);
    }
    bool GetEyeSeparation(void* handle, float& separation) override {
        return m_driver->GetEyeSeparation(handle, separation);
    }
    bool SetNotificationMessage(void* handle, platform::window::Window*, int message) override {
        return m_driver->SetNotificationMessage(handle, message);
    }
    bool SetActiveEye(void* handle, int eye) override { return m_driver->SetActiveEye(handle, eye); }

private:
    std::unique_ptr<platform::stereo::Driver> m_driver;
};

}  // namespace

void ConnectRootFrameHooks(TamberPlatform& root, std::function<void()> closeWindow) {
    // The callbacks keep this raw pointer, so the root must stay at the same address for as long
    // as they can be called.
    TamberPlatform* rootPointer = &root;
    tbFrameHooks hooks;
    hooks.beginFrame = [rootPointer](bool fullClear, std::uint32_t argb) {
        platform::gfx::Device* device = rootPointer->GetDevice();
        if (device == nullptr) {
            return false;
        }
        // Without a full clear the colour target keeps its picture and argb has no effect.
        const std::uint32_t flags = fullClear ? (platform::gfx::kClearTarget | platform::gfx::kClearDepth)
                                              : platform::gfx::kClearDepth;
        device->Clear(flags, argb, 1.0f, 0);
        // False, here or for a missing device, tells the caller that no scene was opened.
        return device->BeginScene();
    };
    hooks.endFrame = [rootPointer](bool present) {
        platform::gfx::Device* device = rootPointer->GetDevice();
        if (device == nullptr) {
            return;
        }
        // The scene has to be closed before it is presented.
        device->EndScene();
        if (present) {
            device->Present();
        }
    };
    hooks.setEyeViewport = [rootPointer](int x, int y, int width, int height) {
        platform::gfx::Device* device = rootPointer->GetDevice();
        if (device == nullptr) {
            return;
        }
        device->SetViewport({x, y, width, height, 0.0f, 1.0f});
        device->SetRenderState(static_cast<platform::gfx::RenderState>(kClippingRenderState), 1);
    };
    hooks.closeWindow = std::move(closeWindow);
    root.SetFrameHooks(std::move(hooks));
}

std::unique_ptr<tbIStereoDriver> MakePlatformStereoDriver() {
    return std::make_unique<PlatformStereoDriver>();
}

}  // namespace Tamber::Framework
