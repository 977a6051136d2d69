/*
 * Answers questions about the display that shows the current OpenGL window, or display 0 while
 * there is none. Each of the three queries holds SDL's video system up for its own duration, so
 * they can be asked before a window is opened. Failure comes back as an empty list or a default
 * DisplayMode.
 */
#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/framework/DeviceSettings.h"

namespace platform::framework {
namespace {

// Keeps SDL's video system up while the displays are asked about.
class VideoScope {
public:
    // SDL counts the starts of a subsystem, so the matching quit in the destructor leaves video
    // running for a window that started it too.
    VideoScope() : m_ok(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {}
    ~VideoScope() {
        if (m_ok) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }
    VideoScope(const VideoScope&) = delete;
    VideoScope& operator=(const VideoScope&) = delete;
    bool Ok() const { return m_ok; }

private:
    bool m_ok;
};

int DisplayOfMainWindow() {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    // SDL reports failure as a negative index, which falls back to display 0 below.
    const int index = window != nullptr ? SDL_GetWindowDisplayIndex(window) : 0;
    return index < 0 ? 0 : index;
}

}  // namespace

std::vector<DisplayMode> ListDisplayModes() {
    VideoScope video;
    std::vector<DisplayMode> modes;
    if (!video.Ok()) {
        return modes;
    }
    const int display = DisplayOfMainWindow();
    const int count = SDL_GetNumDisplayModes(display);
    // A failed count is negative, so the loop is skipped and the list stays empty.
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(display, i, &mode) == 0) {
            const DisplayMode entry{mode.w, mode.h, mode.refresh_rate};
            // SDL may list one size and rate several times, once for each pixel format; the entry
            // has no format, so repeats are dropped.
            if (std::find(modes.begin(), modes.end(), entry) == modes.end()) {
                modes.push_back(entry);
            }
        }
    }
    std::stable_sort(modes.begin(), modes.end(), [](const DisplayMode& a, const DisplayMode& b) {
        if (a.width != b.width) {
            return a.width > b.width;
        }
        if (a.height != b.height) {
            return a.height > b.height;
        }
        return a.refreshRate > b.refreshRate;
    });
    return modes;
}

DisplayMode DesktopDisplayMode() {
    VideoScope video;
    SDL_DisplayMode mode{};
    if (!video.Ok() || SDL_GetDesktopDisplayMode(DisplayOfMainWindow(), &mode) != 0) {
        return {};
    }
    return {mode.w, mode.h, mode.refresh_rate};
}

DisplayMode MonitorSize() {
    VideoScope video;
    SDL_Rect bounds{};
    if (!video.Ok() || SDL_GetDisplayBounds(DisplayOfMainWindow(), &bounds) != 0) {
        return {};
    }
    return {bounds.w, bounds.h, 0};
}

}  // namespace platform::framework
