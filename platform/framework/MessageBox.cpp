/*
 * Writes each box's text to the log, then hands it to one destination: the installed sink, or else
 * an SDL error box when boxes are enabled and a real display is in use. The sink and the enabled
 * flag sit in one function-local state that the public functions share.
 */
#include "platform/framework/MessageBox.h"

#include <SDL2/SDL.h>

#include <string>
#include <utility>

#include "platform/os/Log.h"
#include "platform/window/Window.h"

namespace platform::framework {
namespace {

struct BoxState {
    MessageBoxSink sink;
    bool enabled = true;
};

BoxState& State() {
    static BoxState state;
    return state;
}

bool RealDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL returns null while video is not initialised, which counts here as no display.
    const std::string name = driver != nullptr ? driver : "";
    return !name.empty() && name != "offscreen" && name != "dummy";
}

}  // namespace

void ShowMessageBox(std::string_view caption, std::string_view text) {
    os::DebugOutput(std::string(caption) + ": " + std::string(text));
    BoxState& state = State();
    if (state.sink) {
        state.sink(caption, text);
        return;
    }
    if (state.enabled && RealDisplay()) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, std::string(caption).c_str(),
                                 std::string(text).c_str(), nullptr);
    }
}

MessageBoxSink SetMessageBoxSink(MessageBoxSink sink) {
    return std::exchange(State().sink, std::move(sink));
}

void EnableMessageBoxes(bool enabled) {
    State().enabled = enabled;
    window::InstallFatalMessageBox(enabled);
}

}  // namespace platform::framework
