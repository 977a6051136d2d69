#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/framework/DeviceSettings.h"
#include "platform/framework/Switches.h"
#include "platform/gfx/Device.h"
#include "platform/window/Window.h"

namespace platform::framework {

// One event of the window (or of the program's own synthetic event queue) as
// the program's message procedure sees it.
struct WindowMessage {
    enum class Kind { Key, Text, Mouse, Resized, Focus };
    Kind kind = Kind::Key;
    window::KeyEvent key;  // Key: scancode, key code, down, repeat
    int virtualKey = 0;    // Key: the engine's key code (0: none)
    bool alt = false;      // Key: an Alt key is held
    window::MouseEvent mouse;
    std::string text;  // Text: UTF-8
    int width = 0;     // Resized
    int height = 0;
    bool focused = false;    // Focus
    bool synthetic = false;  // from the program's own queue
};

// The program's callbacks. Unset callbacks are skipped. A callback that
// returns an int reports 0 for success, anything else as a failure that
// stops the step it belongs to.
struct FrameworkCallbacks {
    // Asked before a device is kept; false refuses it. `settings` may be changed.
    std::function<bool(DeviceSettings& settings, const DeviceCaps& caps)> modifyDeviceSettings;
    std::function<int(gfx::Device& device)> deviceCreated;
    std::function<int(gfx::Device& device)> deviceReset;
    std::function<void()> deviceLost;
    std::function<void()> deviceDestroyed;
    // Once per frame, before the render; `time` in seconds since the loop began.
    std::function<void(double time, float elapsed)> frameMove;
    // Draws the frame; the framework presents it afterwards.
    std::function<void(double time, float elapsed)> frameRender;
    // Every message first; true when the program handled it, which skips
    // the framework's own keys.
    std::function<bool(const WindowMessage& message)> messageProc;
    // Every key press and release the message procedure did not handle.
    std::function<void(int virtualKey, bool down, bool alt)> keyboard;
};

// The sample framework the engine was written over, in our own words: one
// window, one device, the device callbacks, the main loop with its timer and
// its standard switches, and its default keys (Alt+Enter full screen, F8
// wireframe; Escape closes only when the program allows it). Main thread only.
class Framework {
public:
    explicit Framework(FrameworkCallbacks callbacks);
    // Shuts down when still running.
    ~Framework();
    Framework(const Framework&) = delete;
    Framework& operator=(const Framework&) = delete;

    // Takes the switches (from the command line when not given) and sets up
    // the message boxes (-noerrormsgboxes). Returns true.
    bool Init();
    bool Init(const Switches& switches);

    // Remembers the window's caption, and `title` as the caption of the
    // framework's own error boxes. The window opens with the device.
    void CreateWindow(std::string title, std::string caption);

    // Opens the window with an OpenGL 3.3 core context and makes the device:
    // windowed at `width` x `height` unless the switches say otherwise
    // (-fullscreen, -windowed, -width, -height, -startx, -starty,
    // -forcevsync), asks modifyDeviceSettings, then runs deviceCreated and
    // deviceReset. False, after the framework's own error box, when no
    // device could be made or the program refused it; nothing is kept then.
    bool CreateDevice(bool windowed, int width, int height);

    // Changes the window and the back buffer to `settings`: deviceLost, the
    // new size or mode, deviceReset. False when there is no device or the
    // mode cannot be set (the old settings stay).
    bool ChangeDevice(const DeviceSettings& settings);

    // Runs frames until the window closes (or -quitafterframe frames have
    // run). Returns 0, or 1 when there is no device to run.
    int Run();
    // One frame: frame move, frame render, present (and the switches'
    // last-frame handling is left to Run).
    void RunFrame();
    // Delivers the window's events and the synthetic queue's to the
    // callbacks and the default keys. False once the window is to close.
    bool PumpMessages();

    // deviceLost, deviceDestroyed, then releases the device and the window.
    void Shutdown();
    // The window closes at the next message pump.
    void RequestClose() { m_closeRequested = true; }
    bool CloseRequested() const { return m_closeRequested; }

    gfx::Device* GetDevice() const { return m_device.get(); }
    window::Window* GetWindow() const { return m_window.get(); }
    const DeviceSettings& GetDeviceSettings() const { return m_settings; }
    const Switches& GetSwitches() const { return m_switches; }
    const std::string& GetCaption() const { return m_caption; }
    // The window's client size when windowed now, else the size it had when
    // it was last windowed.
    std::pair<int, int> WindowedClientSize() const;

    double GetTime() const { return m_time; }
    float GetElapsedTime() const { return m_elapsed; }
    int FrameCount() const { return m_frameCount; }

    bool IsWireframe() const { return m_wireframe; }
    void ToggleWireframe();
    // Alt+Enter.
    bool ToggleFullScreen();
    // Decides whether Escape closes the window (no decider: it never does).
    void SetEscapeCloses(std::function<bool()> decider) { m_escapeCloses = std::move(decider); }

    // Where -dumplastframe writes.
    static std::string LastFrameFileName() { return "LastFrame.tga"; }

private:
    void Dispatch(WindowMessage message);
    // The key and mouse-button state of platform/input follows every message.
    static void NoteKeyState(const WindowMessage& message);
    bool DefaultKey(const WindowMessage& message);
    void ApplyFillMode();
    void DumpLastFrame();
    void ReleaseDevice();

    class Listener;
    FrameworkCallbacks m_callbacks;
    Switches m_switches;
    std::string m_title = "Application";
    std::string m_caption = "Application";
    std::unique_ptr<window::Window> m_window;
    std::unique_ptr<gfx::Device> m_device;
    std::unique_ptr<Listener> m_listener;
    DeviceSettings m_settings;
    std::pair<int, int> m_windowedSize{0, 0};
    std::function<bool()> m_escapeCloses;
    bool m_closeRequested = false;
    bool m_altDown = false;
    bool m_wireframe = false;
    bool m_deviceReset = false;
    double m_time = 0.0;
    float m_elapsed = 0.0f;
    std::int64_t m_lastCounter = 0;
    int m_frameCount = 0;
};

}  // namespace platform::framework
