/*
 * Runs a real hidden SDL window through creation, resizing, event delivery and fatal reports. Each
 * test opens its own window through Open and drops it at the end of its scope. Events are put into
 * SDL's queue by hand, so PumpEvents finds them without a user.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/os/Fatal.h"
#include "platform/window/Window.h"

namespace platform::window {
namespace {

struct Recorder : WindowListener {
    int closes = 0;
    std::vector<int> keys;
    void OnCloseRequested() override { ++closes; }
    void OnKey(const KeyEvent& event) override {
        // The sign tells presses from releases: key A has scancode 4, so pressing and releasing it
        // stores 4, then -4.
        keys.push_back(event.down ? event.scancode : -event.scancode);
    }
};

std::unique_ptr<Window> Open(std::string& error) {
    WindowDesc desc;
    desc.caption = "Whirlcrest";
    desc.width = 40;
    desc.height = 30;
    desc.hidden = true;
    return Window::Create(desc, error);
}

TEST(WindowTest, OpensAHiddenWindowWithAContextOfItsSize) {
    std::string error;
    auto window = Open(error);
    ASSERT_NE(window, nullptr) << error;
    EXPECT_EQ(window->Width(), 40);
    EXPECT_EQ(window->Height(), 30);
    EXPECT_NE(SDL_GL_GetCurrentContext(), nullptr);
    EXPECT_TRUE(window->Resize(50, 20));
    EXPECT_FALSE(window->Resize(0, 20));
    window->SwapBuffers();
}

TEST(WindowTest, PumpHandsEventsToListenersAndReportsClose) {
    std::string error;
    auto window = Open(error);
    ASSERT_NE(window, nullptr) << error;
    Recorder recorder;
    window->AddListener(&recorder);
    // The second registration is deliberate: the two keys and the single close expected below hold
    // only if a listener added twice still hears each event once.
    window->AddListener(&recorder);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_A;
    SDL_PushEvent(&key);
    // SDL_PushEvent copies the event, so the same struct can be reused with its scancode kept.
    key.type = SDL_KEYUP;
    SDL_PushEvent(&key);
    EXPECT_TRUE(window->PumpEvents());
    EXPECT_EQ(recorder.keys, (std::vector<int>{SDL_SCANCODE_A, -SDL_SCANCODE_A}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window->PumpEvents());
    EXPECT_EQ(recorder.closes, 1);
    window->RemoveListener(&recorder);
}

TEST(WindowTest, NoMessageBoxUnderTheOffscreenDriver) {
    std::string error;
    auto window = Open(error);
    ASSERT_NE(window, nullptr) << error;
    InstallFatalMessageBox(true);
    // A box would block; the capture proves the report still arrives.
    EXPECT_EQ(os::CaptureFatalMessage([] { os::ReportFatal("Tamber Error", "boom"); }), "boom");
}

}  // namespace
}  // namespace platform::window
