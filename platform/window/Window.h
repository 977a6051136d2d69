#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace platform::window {

struct WindowDesc {
    std::string caption;  // UTF-8
    int width = 800;
    int height = 600;
    bool fullscreen = false;  // desktop-sized, borderless
    bool hidden = false;      // off-screen windows for tests
    bool vsync = false;
    // Top-left corner on the desktop; centred when not given.
    bool positioned = false;
    int x = 0;
    int y = 0;
};

// A key press or release, by the SDL scancode (layout-independent) and key
// code the input layer maps to the engine's virtual keys.
struct KeyEvent {
    int scancode = 0;
    int keycode = 0;
    bool down = false;
    bool repeat = false;
};

// Mouse motion (buttons 0), a button change, or a wheel step, in window pixels.
struct MouseEvent {
    enum class Kind { Move, ButtonDown, ButtonUp, Wheel };
    Kind kind = Kind::Move;
    int x = 0;
    int y = 0;
    int button = 0;  // 1 left, 2 middle, 3 right
    int wheel = 0;   // wheel steps, positive away from the user
};

// Receives what the event pump finds. Every handler has a default that does
// nothing, so a listener overrides only what it needs; the application shell
// and the input layer add their own listeners.
class WindowListener {
public:
    virtual ~WindowListener() = default;
    virtual void OnCloseRequested() {}
    virtual void OnResized(int /*width*/, int /*height*/) {}
    virtual void OnFocusChanged(bool /*focused*/) {}
    virtual void OnMinimized(bool /*minimized*/) {}
    virtual void OnKey(const KeyEvent& /*event*/) {}
    virtual void OnText(std::string_view /*utf8*/) {}
    virtual void OnMouse(const MouseEvent& /*event*/) {}
};

// The one window, borderless, with an OpenGL 3.3 core context (8-bit RGBA,
// 24-bit depth, 8-bit stencil, double-buffered) current on the creating
// thread. SDL's video subsystem and the GL library start with the first
// window and stay loaded until the process ends.
class Window {
public:
    // Null with `error` set when SDL, the window or the context cannot be
    // made; a window whose context fails is not kept.
    static std::unique_ptr<Window> Create(const WindowDesc& desc, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Client size and drawable size in pixels.
    int Width() const;
    int Height() const;
    std::pair<int, int> DrawableSize() const;
    bool IsFullscreen() const { return m_fullscreen; }

    void SwapBuffers();
    void SetCaption(std::string_view caption);
    // Changes the windowed size; false when SDL refuses.
    bool Resize(int width, int height);
    // Switches between the window and desktop-sized full screen; false when
    // SDL refuses (the mode is then unchanged).
    bool SetFullscreen(bool fullscreen);

    // Listeners are not owned and must outlive their registration.
    void AddListener(WindowListener* listener);
    void RemoveListener(WindowListener* listener);

    // Hands every pending event to the listeners. Returns false once the
    // window was asked to close (the listeners heard OnCloseRequested).
    bool PumpEvents();

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl, bool fullscreen);
    std::unique_ptr<Impl> m_impl;
    bool m_fullscreen = false;
};

// Makes fatal reports show a message box (platform::os::SetFatalBox) when a
// display exists; under the offscreen or dummy video drivers, or with
// `enabled` false (-noerrormsgboxes), the box is left out and reports go to
// stderr only.
void InstallFatalMessageBox(bool enabled);

}  // namespace platform::window
