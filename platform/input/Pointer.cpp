/*
 * Answers pointer and window questions from SDL, in desktop pixels. The window is looked up afresh
 * on each call through ProgramWindow, so nothing is cached between calls. Until the video
 * subsystem runs, the queries return empty or false and the two commands do nothing.
 */
#include "platform/input/Pointer.h"

#include <SDL2/SDL.h>

namespace platform::input {
namespace {

class DesktopPointer final : public Pointer {
public:
    std::optional<PointerPoint> Position() const override {
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
            return std::nullopt;
        }
        // X11 refreshes SDL's global pointer only on raw input, which not
        // every server sends for plain motion (Xvfb, some remote desktops);
        // over the program's window its own motion events are always current.
        SDL_Window* window = ProgramWindow();
        if (window != nullptr && SDL_GetMouseFocus() == window) {
            PointerPoint inWindow;
            SDL_GetMouseState(&inWindow.x, &inWindow.y);
            int left = 0;
            int top = 0;
            SDL_GetWindowPosition(window, &left, &top);
            // The mouse state is relative to the window, so its origin is added: a window at (100,
            // 50) with the mouse at (40, 30) gives (140, 80).
            return PointerPoint{left + inWindow.x, top + inWindow.y};
        }
        PointerPoint point;
        SDL_GetGlobalMouseState(&point.x, &point.y);
        return point;
    }

    std::optional<PointerRect> WindowRect() const override {
        SDL_Window* window = ProgramWindow();
        if (window == nullptr) {
            return std::nullopt;
        }
        PointerRect rect;
        int width = 0;
        int height = 0;
        SDL_GetWindowPosition(window, &rect.left, &rect.top);
        SDL_GetWindowSize(window, &width, &height);
        rect.right = rect.left + width;
        rect.bottom = rect.top + height;
        return rect;
    }

    bool WindowHasFocus() const override {
        SDL_Window* window = ProgramWindow();
        return window != nullptr && (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
    }

    std::optional<PointerPoint> DisplayCentre() const override {
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
            return std::nullopt;
        }
        SDL_Window* window = ProgramWindow();
        // SDL reports a negative index when it cannot tell the window's display, which the check
        // below turns into an empty result.
        const int display = window != nullptr ? SDL_GetWindowDisplayIndex(window) : 0;
        SDL_Rect bounds;
        if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) {
            return std::nullopt;
        }
        // Halves the sum of the two edges, which rounds towards zero even left of the origin: x =
        // -1365 and w = 1365 give -1365 / 2 = -682, where x + w / 2 would give -683.
        return PointerPoint{(bounds.x + bounds.x + bounds.w) / 2, (bounds.y + bounds.y + bounds.h) / 2};
    }

    void MoveTo(PointerPoint point) override {
        if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
            SDL_WarpMouseGlobal(point.x, point.y);
        }
    }

    void ShowCursor(bool shown) override {
        if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
            SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
        }
    }

private:
    static SDL_Window* ProgramWindow() {
        // Null before video starts and also while no GL context is current on the calling thread,
        // so callers must check it.
        return SDL_WasInit(SDL_INIT_VIDEO) != 0 ? SDL_GL_GetCurrentWindow() : nullptr;
    }
};

}  // namespace

std::unique_ptr<Pointer> CreateDesktopPointer() {
    return std::make_unique<DesktopPointer>();
}

}  // namespace platform::input
