/*
 * Owns one window and one device and drives a program through its callbacks. Init stores the
 * switches and CreateWindow the captions, and CreateDevice reads both, so they have to come first
 * to take effect; Run then alternates PumpMessages and RunFrame until the window closes or the
 * frame limit is reached. Window events and synthetic events meet in Dispatch, which updates the
 * key state, asks the program and then tries the default keys. m_deviceReset marks the span
 * between a reset and the next loss, which keeps deviceLost from running twice in ChangeDevice and
 * Shutdown.
 */
#include "platform/framework/Framework.h"

#include <fmt/format.h>

#include <tuple>
#include <vector>

#include "platform/framework/MessageBox.h"
#include "platform/gfx/DeviceFactory.h"
#include "platform/image/ImageFiles.h"
#include "platform/input/EventQueue.h"
#include "platform/input/KeyState.h"
#include "platform/input/VirtualKeys.h"
#include "platform/os/Clock.h"
#include "platform/os/Log.h"
#include "platform/os/Paths.h"

namespace platform::framework {

namespace vk = input::vk;

// Turns each window event into a WindowMessage and hands it to Dispatch, so real events take the
// same path as synthetic ones. The window gets a raw pointer to this object, which is why
// ReleaseDevice unregisters it before destroying it.
class Framework::Listener final : public window::WindowListener {
public:
    explicit Listener(Framework& framework) : m_framework(framework) {}

    void OnResized(int width, int height) override {
        WindowMessage message;
        message.kind = WindowMessage::Kind::Resized;
        message.width = width;
        message.height = height;
        m_framework.Dispatch(std::move(message));
    }
    void OnFocusChanged(bool focused) override {
        WindowMessage message;
        message.kind = WindowMessage::Kind::Focus;
        message.focused = focused;
        m_framework.Dispatch(std::move(message));
    }
    void OnKey(const window::KeyEvent& event) override {
        WindowMessage message;
        message.kind = WindowMessage::Kind::Key;
        message.key = event;
        // Both codes travel with the message: the physical scancode inside the event and the
        // engine's own key code, which the default keys and the keyboard callback use.
        message.virtualKey = input::VirtualKeyFromScancode(event.scancode);
        m_framework.Dispatch(std::move(message));
    }
    void OnText(std::string_view utf8) override {
        WindowMessage message;
        message.kind = WindowMessage::Kind::Text;
        message.text = std::string(utf8);
        m_framework.Dispatch(std::move(message));
    }
    void OnMouse(const window::MouseEvent& event) override {
        WindowMessage message;
        message.kind = WindowMessage::Kind::Mouse;
        message.mouse = event;
        m_framework.Dispatch(std::move(message));
    }

private:
    Framework& m_framework;
};

Framework::Framework(FrameworkCallbacks callbacks) : m_callbacks(std::move(callbacks)) {}

Framework::~Framework() {
    Shutdown();
}

bool Framework::Init() {
    std::vector<std::string> problems;
    const Switches switches = ParseSwitches(CommandLineArguments(), problems);
    for (const std::string& problem : problems) {
        os::LogWarningOnce("switch " + problem, "Command line: " + problem);
    }
    return Init(switches);
}

bool Framework::Init(const Switches& switches) {
    m_switches = switches;
    // This has to happen before CreateDevice, whose failures are reported through message boxes.
    EnableMessageBoxes(!switches.noErrorMessageBoxes);
    return true;
}

void Framework::CreateWindow(std::string title, std::string caption) {
    m_title = std::move(title);
    m_caption = std::move(caption);
}

bool Framework::CreateDevice(bool windowed, int width, int height) {
    DeviceSettings settings;
    // Full screen wins when both mode switches are given; with neither, the caller's choice
    // stands.
    settings.windowed = m_switches.fullscreen ? false : (m_switches.windowed ? true : windowed);
    // Width and height are overridden separately: a call for 800 x 600 with a width switch of 1280
    // gives 1280 x 600.
    settings.width = m_switches.width > 0 ? m_switches.width : width;
    settings.height = m_switches.height > 0 ? m_switches.height : height;
    settings.vsync = m_switches.forceVsync;
    // One missing side discards both. A request for 800 x 0 on a 1920 x 1080 monitor becomes 1920
    // x 1080, not 800 x 1080. If the monitor cannot be measured either, MonitorSize returns no
    // size and 1024 x 768 is used.
    if (settings.width <= 0 || settings.height <= 0) {
        const DisplayMode monitor = MonitorSize();
        settings.width = monitor.width > 0 ? monitor.width : 1024;
        settings.height = monitor.height > 0 ? monitor.height : 768;
    }

    window::WindowDesc desc;
    desc.caption = m_caption;
    desc.width = settings.width;
    desc.height = settings.height;
    desc.fullscreen = !settings.windowed;
    desc.vsync = settings.vsync;
    desc.positioned = m_switches.positioned;
    desc.x = m_switches.startX;
    desc.y = m_switches.startY;

    std::string error;
    std::unique_ptr<window::Window> window = window::Window::Create(desc, error);
    std::unique_ptr<gfx::Device> device;
    DeviceCaps caps;
    if (window != nullptr) {
        gfx::GlDeviceDesc deviceDesc;
        if (settings.windowed) {
            deviceDesc.backBufferWidth = settings.width;
            deviceDesc.backBufferHeight = settings.height;
        } else {
            // Full screen may not give the size asked for, so the back buffer takes what the
            // window can really draw on, and the settings are corrected from it below.
            std::tie(deviceDesc.backBufferWidth, deviceDesc.backBufferHeight) = window->DrawableSize();
        }
        // The device's two functions keep this raw pointer. Moving the unique_ptr into m_window
        // later does not move the window itself, so the pointer stays good as long as the device
        // is destroyed before the window.
        window::Window* shown = window.get();
        deviceDesc.swapBuffers = [shown] { shown->SwapBuffers(); };
        deviceDesc.drawableSize = [shown] { return shown->DrawableSize(); };
        device = gfx::CreateGlDevice(deviceDesc, error);
        if (device != nullptr) {
            caps.context33Core = true;
            // The capability is reported only if all three formats are supported; one missing
            // format clears it. The float render targets below follow the same rule.
            caps.compressedTextures = device->SupportsFormat(gfx::Format::DXT1, gfx::Usage::Default) &&
                                      device->SupportsFormat(gfx::Format::DXT3, gfx::Usage::Default) &&
                                      device->SupportsFormat(gfx::Format::DXT5, gfx::Usage::Default);
            caps.floatRenderTargets =
                device->SupportsFormat(gfx::Format::A16B16G16R16F, gfx::Usage::RenderTarget) &&
                device->SupportsFormat(gfx::Format::R32F, gfx::Usage::RenderTarget) &&
                device->SupportsFormat(gfx::Format::R16F, gfx::Usage::RenderTarget);
            settings.width = deviceDesc.backBufferWidth;
            settings.height = deviceDesc.backBufferHeight;
        }
    }
    // The program is asked even when no device could be made, but its approval cannot help then,
    // because the test below also requires a device. Without a callback the context capability
    // decides.
    const bool accepted = m_callbacks.modifyDeviceSettings ? m_callbacks.modifyDeviceSettings(settings, caps)
                                                           : caps.context33Core;
    if (device == nullptr || !accepted) {
        device.reset();
        window.reset();
        // The error text is empty when the program itself refused a working device, so the shorter
        // message is shown.
        ShowMessageBox(m_title, error.empty() ? "Could not find a compatible graphics device."
                                              : "Could not find a compatible graphics device: " + error);
        return false;
    }

    m_window = std::move(window);
    m_device = std::move(device);
    m_listener = std::make_unique<Listener>(*this);
    m_window->AddListener(m_listener.get());
    m_settings = settings;
    if (settings.windowed) {
        m_windowedSize = {m_window->Width(), m_window->Height()};
    } else {
        // There is no earlier windowed size after a full-screen start, so this is what the first
        // switch to windowed mode uses.
        m_windowedSize = {1024, 768};
    }
    // If this callback fails, deviceDestroyed is not called, so the callback has to clean up
    // whatever it made itself. A failing deviceReset further down does lead to deviceDestroyed,
    // because creation had succeeded by then.
    if (m_callbacks.deviceCreated && m_callbacks.deviceCreated(*m_device) != 0) {
        ShowMessageBox(m_title, "The program could not set up its graphics device.");
        ReleaseDevice();
        return false;
    }
    ApplyFillMode();
    if (m_callbacks.deviceReset && m_callbacks.deviceReset(*m_device) != 0) {
        ShowMessageBox(m_title, "The program could not set up its graphics device.");
        if (m_callbacks.deviceDestroyed) {
            m_callbacks.deviceDestroyed();
        }
        ReleaseDevice();
        return false;
    }
    m_deviceReset = true;
    return true;
}

// The program gives up its size-dependent resources first, then the window changes, then the back
// buffer. Each step runs only if the one before it worked, but deviceReset follows in either case,
// so the program gets its resources back after a failed change too.
bool Framework::ChangeDevice(const DeviceSettings& requested) {
    if (m_device == nullptr || m_window == nullptr) {
        return false;
    }
    if (m_deviceReset && m_callbacks.deviceLost) {
        m_callbacks.deviceLost();
    }
    m_deviceReset = false;

    bool changed = true;
    DeviceSettings settings = requested;
    if (settings.windowed) {
        // Full screen has to be left before the resize, so that the new size applies to the
        // windowed window.
        if (m_window->IsFullscreen()) {
            changed = m_window->SetFullscreen(false);
        }
        if (changed && settings.width > 0 && settings.height > 0) {
            changed = m_window->Resize(settings.width, settings.height);
        }
    } else if (!m_window->IsFullscreen()) {
        // The size must be noted before the mode changes, since afterwards the window no longer
        // has it. ToggleFullScreen uses it to go back.
        m_windowedSize = {m_window->Width(), m_window->Height()};
        changed = m_window->SetFullscreen(true);
    }
    if (changed) {
        // A full-screen back buffer of another size than the display is scaled when presented.
        if (settings.width <= 0 || settings.height <= 0) {
            std::tie(settings.width, settings.height) = m_window->DrawableSize();
        }
        changed = m_device->ResizeBackBuffer(settings.width, settings.height);
    }
    if (changed) {
        m_settings = settings;
        if (settings.windowed) {
            m_windowedSize = {settings.width, settings.height};
        }
    } else {
        os::LogWarningOnce(
            "framework change device",
            fmt::format("The display mode {} x {} ({}) cannot be set; the old one stays", settings.width,
                        settings.height, settings.windowed ? "windowed" : "full screen"));
    }
    ApplyFillMode();
    if (m_callbacks.deviceReset) {
        m_callbacks.deviceReset(*m_device);
    }
    m_deviceReset = true;
    return changed;
}

int Framework::Run() {
    if (m_device == nullptr) {
        return 1;
    }
    // Starting the timer here keeps the time spent on loading out of the first frame's elapsed
    // time.
    m_lastCounter = os::PerformanceCounter();
    while (PumpMessages()) {
        RunFrame();
        // Zero means no limit. With a limit of 3 the loop ends right after the third frame,
        // without pumping messages again.
        if (m_switches.quitAfterFrame > 0 && m_frameCount >= m_switches.quitAfterFrame) {
            break;
        }
    }
    if (m_switches.dumpLastFrame) {
        DumpLastFrame();
    }
    return 0;
}

void Framework::RunFrame() {
    // A fixed step makes the time independent of the machine's speed: at 0.02 seconds, 50 frames
    // advance it by one second however long they took.
    if (m_switches.constantFrameTime) {
        m_elapsed = m_switches.frameTime;
    } else {
        const std::int64_t now = os::PerformanceCounter();
        // The division is done in double and narrowed afterwards: 160000 ticks at 10000000 per
        // second give 0.016 seconds.
        m_elapsed = static_cast<float>(static_cast<double>(now - m_lastCounter) /
                                       static_cast<double>(os::PerformanceFrequency()));
        m_lastCounter = now;
    }
    m_time += static_cast<double>(m_elapsed);
    if (m_callbacks.frameMove) {
        m_callbacks.frameMove(m_time, m_elapsed);
    }
    if (m_callbacks.frameRender) {
        m_callbacks.frameRender(m_time, m_elapsed);
    }
    // A callback may have called Shutdown during this frame, which leaves nothing to present.
    if (m_device != nullptr) {
        m_device->Present();
    }
    ++m_frameCount;
}

bool Framework::PumpMessages() {
    // Having no window counts as open, so synthetic events still work without one. They are also
    // delivered in the pump that finds the window closing.
    const bool open = m_window == nullptr || m_window->PumpEvents();
    for (const input::SyntheticEvent& event : input::SyntheticEvents().TakeAll()) {
        WindowMessage message;
        message.synthetic = true;
        switch (event.kind) {
            case input::SyntheticEvent::Kind::KeyDown:
            case input::SyntheticEvent::Kind::KeyUp:
                message.kind = WindowMessage::Kind::Key;
                message.virtualKey = event.virtualKey;
                message.key.scancode = input::ScancodeFromVirtualKey(event.virtualKey);
                message.key.down = event.kind == input::SyntheticEvent::Kind::KeyDown;
                break;
            case input::SyntheticEvent::Kind::MouseButtonDown:
            case input::SyntheticEvent::Kind::MouseButtonUp:
                message.kind = WindowMessage::Kind::Mouse;
                message.mouse.kind = event.kind == input::SyntheticEvent::Kind::MouseButtonDown
                                         ? window::MouseEvent::Kind::ButtonDown
                                         : window::MouseEvent::Kind::ButtonUp;
                message.mouse.button = event.button;
                message.mouse.x = event.x;
                message.mouse.y = event.y;
                break;
        }
        Dispatch(std::move(message));
    }
    // The request is tested after the events were dispatched, so an Escape handled in this pump
    // ends the loop before another frame runs.
    return open && !m_closeRequested;
}

void Framework::Dispatch(WindowMessage message) {
    // Alt is tracked before the message is stamped, so pressing Alt itself arrives with alt set
    // and releasing it arrives with alt clear.
    if (message.kind == WindowMessage::Kind::Key && message.virtualKey == vk::kMenu) {
        m_altDown = message.key.down;
    }
    message.alt = m_altDown;
    // The key state is updated before any callback runs, so a callback that looks up a key sees
    // this event included, even if it then claims the message.
    NoteKeyState(message);
    if (message.kind == WindowMessage::Kind::Mouse) {
        input::SyntheticEvents().NoteCursorPosition(message.mouse.x, message.mouse.y);
    }
    if (m_callbacks.messageProc && m_callbacks.messageProc(message)) {
        return;
    }
    if (message.kind != WindowMessage::Kind::Key) {
        return;
    }
    if (m_callbacks.keyboard) {
        m_callbacks.keyboard(message.virtualKey, message.key.down, message.alt);
    }
    DefaultKey(message);
}

void Framework::NoteKeyState(const WindowMessage& message) {
    input::KeyState& keys = input::Keys();
    switch (message.kind) {
        case WindowMessage::Kind::Key:
            keys.OnKey(message.virtualKey, message.key.down);
            break;
        case WindowMessage::Kind::Mouse:
            if (message.mouse.kind == window::MouseEvent::Kind::ButtonDown ||
                message.mouse.kind == window::MouseEvent::Kind::ButtonUp) {
                keys.OnMouseButton(message.mouse.button,
                                   message.mouse.kind == window::MouseEvent::Kind::ButtonDown);
            }
            break;
        case WindowMessage::Kind::Focus:
            // Releases of keys go to another window once focus is lost, so held keys would
            // otherwise stay down.
            if (!message.focused) {
                keys.ReleaseAll();
            }
            break;
        case WindowMessage::Kind::Text:
        case WindowMessage::Kind::Resized:
            break;
    }
}

bool Framework::DefaultKey(const WindowMessage& message) {
    // Ignoring repeats keeps a held F8 or Alt+Enter from toggling over and over.
    if (!message.key.down || message.key.repeat) {
        return false;
    }
    switch (message.virtualKey) {
        case vk::kReturn:
            if (message.alt) {
                ToggleFullScreen();
                return true;
            }
            return false;
        case vk::kF8:
            ToggleWireframe();
            return true;
        case vk::kEscape:
            // Without a decider Escape does nothing here; the decider is asked at each press, so
            // its answer can change while the program runs.
            if (m_escapeCloses && m_escapeCloses()) {
                input::SyntheticEvents().PostKey(vk::kEscape, false);
                RequestClose();
                return true;
            }
            return false;
        default:
            return false;
    }
}

std::pair<int, int> Framework::WindowedClientSize() const {
    if (m_window != nullptr && !m_window->IsFullscreen()) {
        return {m_window->Width(), m_window->Height()};
    }
    return m_windowedSize;
}

void Framework::ToggleWireframe() {
    m_wireframe = !m_wireframe;
    ApplyFillMode();
}

// From a 1280 x 720 window this asks for full screen at 0 x 0; ChangeDevice stores 1280 x 720 and
// fills in the drawable size. The next call reads the stored pair and restores the 1280 x 720
// window.
bool Framework::ToggleFullScreen() {
    DeviceSettings settings = m_settings;
    settings.windowed = !settings.windowed;
    if (settings.windowed) {
        std::tie(settings.width, settings.height) = m_windowedSize;
    } else {
        settings.width = 0;
        settings.height = 0;
    }
    return ChangeDevice(settings);
}

// The choice lives in m_wireframe, so it can be toggled while there is no device; CreateDevice and
// ChangeDevice apply it before they call deviceReset.
void Framework::ApplyFillMode() {
    if (m_device != nullptr) {
        m_device->SetRenderState(
            gfx::RenderState::FillMode,
            static_cast<std::uint32_t>(m_wireframe ? gfx::FillMode::Wireframe : gfx::FillMode::Solid));
    }
}

void Framework::DumpLastFrame() {
    gfx::Surface* backBuffer = m_device->BackBuffer();
    const gfx::Rect whole{0, 0, backBuffer->Width(), backBuffer->Height()};
    std::vector<gfx::Color32> pixels;
    std::string error;
    const std::filesystem::path file = os::SaveFolder() / LastFrameFileName();
    if (!m_device->ReadPixels(backBuffer, whole, pixels) ||
        !image::WriteTga(file, whole.Width(), whole.Height(), pixels, error)) {
        // Only the file writer fills in the error text, so after a failed pixel read the message
        // names the file instead.
        os::DebugOutput("The last frame could not be written: " + (error.empty() ? file.string() : error));
        return;
    }
    os::DebugOutput("The last frame went to " + file.string());
}

// Calling this again is harmless, as the destructor does after an explicit call: the device is
// gone by then, so the callbacks are skipped and the release finds nothing to do.
void Framework::Shutdown() {
    if (m_device != nullptr) {
        if (m_deviceReset && m_callbacks.deviceLost) {
            m_callbacks.deviceLost();
        }
        m_deviceReset = false;
        if (m_callbacks.deviceDestroyed) {
            m_callbacks.deviceDestroyed();
        }
    }
    ReleaseDevice();
}

void Framework::ReleaseDevice() {
    // The device goes first because its swap and size functions point at the window. The listener
    // is unregistered while the window still exists, then destroyed, and the window goes last.
    m_device.reset();
    if (m_window != nullptr && m_listener != nullptr) {
        m_window->RemoveListener(m_listener.get());
    }
    m_listener.reset();
    m_window.reset();
}

}  // namespace platform::framework
