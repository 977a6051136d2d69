/*
 * Wraps an SDL window and its OpenGL context, and turns SDL events into listener calls. Create
 * starts video once per process, sets the context attributes, then makes the window and the
 * context. After that the owner calls PumpEvents regularly; it drains SDL's queue through
 * Dispatch, which tells the listeners and records a close request. Listeners are held as plain
 * pointers, so each must be removed before it is destroyed.
 */
#include "platform/window/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/os/Fatal.h"

namespace platform::window {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::vector<WindowListener*> listeners;
    bool closeRequested = false;

    // The context goes before the window it was made for. The null checks let a half-built Impl
    // clean up when Create fails midway.
    ~Impl() {
        if (context != nullptr) {
            SDL_GL_DeleteContext(context);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
    }

    template <typename Call>
    void Tell(Call call) {
        // A listener may remove itself while hearing an event.
        const std::vector<WindowListener*> current = listeners;
        // Walking the copy also means that a listener added during an event hears only later ones.
        for (WindowListener* listener : current) {
            call(*listener);
        }
    }

    void Dispatch(const SDL_Event& event);
};

namespace {

// SDL reads these when it makes the window and the context, so they must be set before
// SDL_CreateWindow; later calls would not change an existing window.
void SetContextAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// Video and the GL library start with the first window and stay for the
// process: reloading the driver for every window costs time, and a driver
// unloaded before exit hides what it still holds from leak checkers.
bool StartVideo(std::string& error) {
    // Set only once both steps have succeeded, so a failed start can be tried again.
    static bool started = false;
    if (started) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("The video system does not start: ") + SDL_GetError();
        return false;
    }
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        error = std::string("No OpenGL library: ") + SDL_GetError();
        // Undoes the successful init above, so that a retry does not leave SDL's subsystem count
        // one too high.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    started = true;
    return true;
}

}  // namespace

void Window::Impl::Dispatch(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            // The flag is set apart from the listeners, so PumpEvents reports the request even
            // when nobody listens.
            closeRequested = true;
            Tell([](WindowListener& l) { l.OnCloseRequested(); });
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                // By default SDL also posts SDL_QUIT when the last window closes, so
                // OnCloseRequested may arrive twice for one click and should bear repeating.
                case SDL_WINDOWEVENT_CLOSE:
                    closeRequested = true;
                    Tell([](WindowListener& l) { l.OnCloseRequested(); });
                    break;
                // SIZE_CHANGED also comes for sizes set by the program itself, such as through
                // Resize; SDL's RESIZED event would miss those.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    Tell([&](WindowListener& l) { l.OnResized(event.window.data1, event.window.data2); });
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_FOCUS_LOST: {
                    const bool focused = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                    Tell([&](WindowListener& l) { l.OnFocusChanged(focused); });
                    break;
                }
                case SDL_WINDOWEVENT_MINIMIZED:
                // SDL also sends RESTORED when a maximized window returns to normal, so
                // OnMinimized(false) can come without an earlier true.
                case SDL_WINDOWEVENT_RESTORED: {
                    const bool minimized = event.window.event == SDL_WINDOWEVENT_MINIMIZED;
                    Tell([&](WindowListener& l) { l.OnMinimized(minimized); });
                    break;
                }
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // The scancode names the physical key and the sym its meaning in the current layout.
            // Held keys send further downs, marked by the last field.
            const KeyEvent key{static_cast<int>(event.key.keysym.scancode),
                               static_cast<int>(event.key.keysym.sym), event.type == SDL_KEYDOWN,
                               event.key.repeat != 0};
            Tell([&](WindowListener& l) { l.OnKey(key); });
            break;
        }
        case SDL_TEXTINPUT: {
            // The view points into the event's own buffer, so a listener must copy text it wants
            // to keep after the call.
            const std::string_view text(event.text.text);
            Tell([&](WindowListener& l) { l.OnText(text); });
            break;
        }
        case SDL_MOUSEMOTION: {
            const MouseEvent mouse{MouseEvent::Kind::Move, event.motion.x, event.motion.y, 0, 0};
            Tell([&](WindowListener& l) { l.OnMouse(mouse); });
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const MouseEvent mouse{
                event.type == SDL_MOUSEBUTTONDOWN ? MouseEvent::Kind::ButtonDown : MouseEvent::Kind::ButtonUp,
                event.button.x, event.button.y, event.button.button, 0};
            Tell([&](WindowListener& l) { l.OnMouse(mouse); });
            break;
        }
        case SDL_MOUSEWHEEL: {
            int x = 0;
            int y = 0;
            // The wheel event is given the pointer position that SDL currently holds, so wheel and
            // button events both carry coordinates.
            SDL_GetMouseState(&x, &y);
            // Flipped ("natural") scrolling reports the opposite sign: a y of -1 becomes 1 step,
            // so steps mean the same under either setting.
            const int steps =
                event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            const MouseEvent mouse{MouseEvent::Kind::Wheel, x, y, 0, steps};
            Tell([&](WindowListener& l) { l.OnMouse(mouse); });
            break;
        }
        default:
            break;
    }
}

Window::Window(std::unique_ptr<Impl> impl, bool fullscreen)
    : m_impl(std::move(impl)), m_fullscreen(fullscreen) {}

// Defined where Impl is complete, as the unique_ptr's deleter requires.
Window::~Window() = default;

// Each early return drops `impl`, whose destructor frees whatever was made so far; `error` then
// says which step failed.
std::unique_ptr<Window> Window::Create(const WindowDesc& desc, std::string& error) {
    if (!StartVideo(error)) {
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    SetContextAttributes();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_BORDERLESS;
    flags |= desc.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (desc.fullscreen) {
        // The desktop variant covers the screen at its present resolution instead of switching the
        // video mode.
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    const int x = desc.positioned ? desc.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = desc.positioned ? desc.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    // Zero or negative sizes are raised to 1, whereas Resize refuses them.
    impl->window = SDL_CreateWindow(desc.caption.c_str(), x, y, std::max(1, desc.width),
                                    std::max(1, desc.height), flags);
    if (impl->window == nullptr) {
        error = std::string("The window cannot be made: ") + SDL_GetError();
        return nullptr;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (impl->context == nullptr) {
        error = std::string("No OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(impl->window, impl->context);
    // The swap interval belongs to the current context, hence MakeCurrent first. Its result is not
    // checked, so vsync is a request and not a condition for success.
    SDL_GL_SetSwapInterval(desc.vsync ? 1 : 0);
    return std::unique_ptr<Window>(new Window(std::move(impl), desc.fullscreen));
}

int Window::Width() const {
    int w = 0;
    SDL_GetWindowSize(m_impl->window, &w, nullptr);
    return w;
}

int Window::Height() const {
    int h = 0;
    SDL_GetWindowSize(m_impl->window, nullptr, &h);
    return h;
}

// Measured in pixels, the unit GL viewports use, while Width and Height are in SDL's screen
// coordinates; the two can differ on scaled displays.
std::pair<int, int> Window::DrawableSize() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(m_impl->window, &w, &h);
    return {w, h};
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(m_impl->window);
}

void Window::SetCaption(std::string_view caption) {
    // The copy supplies the terminating zero that a string_view need not have.
    SDL_SetWindowTitle(m_impl->window, std::string(caption).c_str());
}

bool Window::Resize(int width, int height) {
    if (width < 1 || height < 1) {
        return false;
    }
    SDL_SetWindowSize(m_impl->window, width, height);
    // True means that the request was passed on. SDL_SetWindowSize returns no result, and the
    // window system may settle on another size.
    return true;
}

bool Window::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(m_impl->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        return false;
    }
    // Changed only after SDL has agreed, so the flag keeps its old value when the switch fails.
    m_fullscreen = fullscreen;
    return true;
}

// Null and repeated listeners are ignored, so each one hears an event once and a single
// RemoveListener is enough.
void Window::AddListener(WindowListener* listener) {
    if (listener != nullptr &&
        std::find(m_impl->listeners.begin(), m_impl->listeners.end(), listener) == m_impl->listeners.end()) {
        m_impl->listeners.push_back(listener);
    }
}

void Window::RemoveListener(WindowListener* listener) {
    std::erase(m_impl->listeners, listener);
}

bool Window::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        m_impl->Dispatch(event);
    }
    // Nothing here clears the flag, so after a close request this and later calls return false.
    return !m_impl->closeRequested;
}

// The choice depends on the video driver running at the time of the call. Before video has started
// there is none and the box is taken out, so call this after the first window is made.
void InstallFatalMessageBox(bool enabled) {
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver != nullptr ? driver : "";
    // The offscreen and dummy drivers show nothing on a screen, so nobody could see or dismiss a
    // box.
    if (!enabled || name.empty() || name == "offscreen" || name == "dummy") {
        os::SetFatalBox(nullptr);
        return;
    }
    os::SetFatalBox([](std::string_view caption, std::string_view message) {
        // The null parent ties the box to no window, so it can appear whether or not one still
        // exists.
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, std::string(caption).c_str(),
                                 std::string(message).c_str(), nullptr);
    });
}

}  // namespace platform::window
