/*
 * Adds to the root what touches the device, the window and the stereo driver. Work at the frame's
 * edges goes out through hooks that may be unset, while stereo goes to a driver pointer that is
 * kept non-null. TamberInitDirectX must find a TamberPlatform registered as the root; it fills in
 * device, window and screen size before Init, so that the managers' hooks can read them.
 */
#include "engine/core/Root/TamberPlatform.h"

#include <algorithm>
#include <utility>

namespace Tamber {
namespace {

std::uint32_t ColourByte(float component) {
    // Truncated toward zero; clamped first only so that the conversion is
    // defined for any float.
    const float scaled = std::clamp(component * 255.0f, -2147483520.0f, 2147483520.0f);
    // Values outside 0 to 1 wrap and do not saturate: 1.5 gives 382, whose low byte is 126.
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(scaled)) & 0xFFu;
}

}  // namespace

// Red 1, green 0.5, blue 0 and alpha 1 give 0xFFFF7F00, as 127.5 is cut to 127.
std::uint32_t ClearColorToArgb(float red, float green, float blue, float alpha) {
    return (ColourByte(alpha) << 24) | (ColourByte(red) << 16) | (ColourByte(green) << 8) | ColourByte(blue);
}

ITamberPlatform* ITamberPlatform::GetInstance() {
    return dynamic_cast<ITamberPlatform*>(Tamber::GetInstance());
}

TamberPlatform::TamberPlatform() : m_StereoDriver(MakeAbsentStereoDriver()) {}

TamberPlatform::~TamberPlatform() = default;

int TamberPlatform::BeginFrame(int fullClear) {
    if (!m_FrameHooks.beginFrame) {
        return 0;
    }
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    float alpha = 0.0f;
    GetClearColor(red, green, blue, alpha);
    return m_FrameHooks.beginFrame(fullClear != 0, ClearColorToArgb(red, green, blue, alpha)) ? 1 : 0;
}

int TamberPlatform::EndFrame(int present) {
    if (m_FrameHooks.endFrame) {
        m_FrameHooks.endFrame(present != 0);
    }
    return 1;
}

int TamberPlatform::Reset() {
    Tamber::Reset();
    return 1;
}

int TamberPlatform::CloseWindow() {
    if (m_FrameHooks.closeWindow) {
        m_FrameHooks.closeWindow();
    }
    return 1;
}

// The handle comes first because both later calls need it. A failed call keeps the earlier value,
// at first a null handle and a separation of 0.1.
int TamberPlatform::InitStereo() {
    if (!IsStereoAvailable()) {
        return 1;
    }
    void* handle = nullptr;
    if (m_StereoDriver->CreateHandle(m_Device, handle)) {
        m_StereoHandle = handle;
    }
    float separation = 0.0f;
    if (m_StereoDriver->GetEyeSeparation(m_StereoHandle, separation)) {
        m_EyeSeparation = separation;
    }
    m_StereoDriver->SetNotificationMessage(m_StereoHandle, m_Window, m_StereoMessage);
    return 1;
}

int TamberPlatform::SetStereoEye(int eye) {
    // Recorded even when stereo is off, so GetStereoEye answers either way.
    m_Eye = eye;
    if (!IsStereoEnabled()) {
        return 1;
    }
    if (GetStereoMode() == 0) {
        // On a screen 1920 wide the left eye (2) gets columns 0 to 959, and any other value the
        // half that starts at 960.
        const int half = GetScreenWidth() / 2;
        if (m_FrameHooks.setEyeViewport) {
            m_FrameHooks.setEyeViewport(eye == 2 ? 0 : half, 0, half, GetScreenHeight());
        }
    } else if (GetStereoMode() == 1) {
        m_StereoDriver->SetActiveEye(m_StereoHandle, eye == 1 ? 1 : 2);
    }
    return 1;
}

void TamberPlatform::SetFrameHooks(tbFrameHooks hooks) {
    m_FrameHooks = std::move(hooks);
}

void TamberPlatform::SetStereoDriver(std::unique_ptr<tbIStereoDriver> driver) {
    // Null is swapped for the absent driver, because the other methods use the pointer without a
    // null test.
    m_StereoDriver = driver != nullptr ? std::move(driver) : MakeAbsentStereoDriver();
}

Tamber* TamberInitDirectX(platform::gfx::Device* device, platform::window::Window* window,
                          int backBufferWidth, int backBufferHeight, int stereo) {
    Tamber* root = Tamber::GetInstance();
    auto* platformRoot = dynamic_cast<TamberPlatform*>(root);
    platformRoot->SetDevice(device);
    platformRoot->SetWindow(window);
    root->SetScreenWidth(backBufferWidth);
    root->SetScreenHeight(backBufferHeight);
    root->Init();
    // Only the low byte counts: 0x100 leaves stereo out, 1 asks for it.
    if ((stereo & 0xFF) != 0) {
        root->InitStereo();
    }
    return root;
}

}  // namespace Tamber
