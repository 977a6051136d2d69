/*
 * Opens a hidden window, builds a GL device on it and copies render target pixels back for a test
 * to check. Create makes the window first, since the device swaps and measures through it, and a
 * failure at either step is recorded on the running test and returned as null. GLTest holds one
 * such context from SetUp to TearDown.
 */
#include "platform/gfx_testing/GLTestContext.h"

#include "platform/gfx/DeviceFactory.h"

namespace platform::gfx::testing {

std::unique_ptr<GLTestContext> GLTestContext::Create(int width, int height, bool forceDepthFixup) {
    std::unique_ptr<GLTestContext> context(new GLTestContext);
    window::WindowDesc desc;
    desc.caption = "Whirlcrest test";
    desc.width = width;
    desc.height = height;
    desc.hidden = true;
    std::string error;
    context->m_window = window::Window::Create(desc, error);
    if (context->m_window == nullptr) {
        ADD_FAILURE() << "No GL window for the test (is SDL_VIDEODRIVER=offscreen set?): " << error;
        return nullptr;
    }
    GlDeviceDesc deviceDesc;
    deviceDesc.backBufferWidth = width;
    deviceDesc.backBufferHeight = height;
    window::Window* window = context->m_window.get();
    // Both callbacks keep the raw window pointer. It stays valid when the context's unique_ptr is
    // moved, but the device must not outlive the window.
    deviceDesc.swapBuffers = [window] { window->SwapBuffers(); };
    deviceDesc.drawableSize = [window] { return window->DrawableSize(); };
    deviceDesc.forceDepthFixup = forceDepthFixup;
    context->m_device = CreateGlDevice(deviceDesc, error);
    if (context->m_device == nullptr) {
        ADD_FAILURE() << "No GL device for the test: " << error;
        return nullptr;
    }
    return context;
}

GLTestContext::~GLTestContext() {
    // The device goes while its context still exists.
    m_device.reset();
    m_window.reset();
}

std::vector<Color32> GLTestContext::ReadTarget() {
    Surface* target = m_device->GetRenderTarget(0);
    std::vector<Color32> pixels;
    if (target != nullptr) {
        m_device->ReadPixels(target, Rect{0, 0, target->Width(), target->Height()}, pixels);
    }
    return pixels;
}

Color32 GLTestContext::PixelAt(int x, int y) {
    std::vector<Color32> pixel;
    Surface* target = m_device->GetRenderTarget(0);
    // The right and bottom edges are exclusive, so x = 3, y = 5 asks for {3, 5, 4, 6}, a single
    // pixel.
    if (target == nullptr || !m_device->ReadPixels(target, Rect{x, y, x + 1, y + 1}, pixel)) {
        ADD_FAILURE() << "Pixel (" << x << ", " << y << ") is outside the render target";
        return 0;
    }
    return pixel[0];
}

void GLTest::SetUp() {
    m_context = GLTestContext::Create(m_width, m_height);
    // A fatal failure here keeps the test body from running, so device() is not reached with a
    // null context.
    ASSERT_NE(m_context, nullptr) << "A GL 3.3 core context is needed for this test";
}

void GLTest::TearDown() {
    m_context.reset();
}

}  // namespace platform::gfx::testing
