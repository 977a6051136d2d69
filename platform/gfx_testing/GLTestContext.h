#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/Device.h"
#include "platform/window/Window.h"

namespace platform::gfx::testing {

// A hidden window with a GL 3.3 core context and the GL device on it, for
// tests that draw and read pixels back (SDL_VIDEODRIVER=offscreen needs no
// display). Nothing is skipped: when no context can be made, Create fails
// the running test with the reason.
class GLTestContext {
public:
    static std::unique_ptr<GLTestContext> Create(int width = 64, int height = 64,
                                                 bool forceDepthFixup = false);
    ~GLTestContext();

    Device& GetDevice() { return *m_device; }
    window::Window& GetWindow() { return *m_window; }

    // The current render target's pixels (0xAARRGGBB, rows from the top), and one of them.
    std::vector<Color32> ReadTarget();
    Color32 PixelAt(int x, int y);

private:
    GLTestContext() = default;
    std::unique_ptr<window::Window> m_window;
    std::unique_ptr<Device> m_device;
};

// A fixture that opens a context for each test; the test stops at SetUp with
// a failure when there is none.
class GLTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    Device& device() { return m_context->GetDevice(); }
    GLTestContext& context() { return *m_context; }
    // Size of the back buffer; override before SetUp runs by setting these in the constructor.
    int m_width = 64;
    int m_height = 64;

private:
    std::unique_ptr<GLTestContext> m_context;
};

}  // namespace platform::gfx::testing
