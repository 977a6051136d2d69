/*
 * Draws a small dialog on a GL test context and checks pixels and events. The fixture builds the
 * renderer and a dialog with one button whose event ids are collected in `events`. The tests feed
 * window messages to the renderer, call Frame, and then look at the back buffer or the collected
 * ids.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/framework/DialogRenderer.h"
#include "platform/gfx_testing/GLTestContext.h"
#include "platform/text/FontAtlas.h"

namespace platform::framework {
namespace {

class DialogRendererTest : public gfx::testing::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        std::string error;
        renderer = DialogRenderer::Create(device(), text::FindBoldSansFont(), error);
        ASSERT_NE(renderer, nullptr) << error;
        dialog.SetLocation(0, 0);
        dialog.SetSize(64, 64);
        // The points the tests use depend on this rectangle: (12, 12) and (24, 20) lie on the
        // button, (60, 60) lies off it but inside the 64 x 64 dialog.
        dialog.AddButton(1, L"OK", {8, 8, 40, 24});
        dialog.SetEventHandler([this](int id) { events.push_back(id); });
        dialog.StartFadeIn();
    }
    void TearDown() override {
        // The renderer was made from the fixture's device, so it goes before the base class tears
        // down.
        renderer.reset();
        GLTest::TearDown();
    }

    void Frame() {
        device().Clear(gfx::kClearTarget, 0xFF000000u, 1.0f, 0);
        renderer->Render(dialog, 1.0f);
    }

    void Mouse(window::MouseEvent::Kind kind, int x, int y) {
        WindowMessage message;
        message.kind = WindowMessage::Kind::Mouse;
        message.mouse.kind = kind;
        message.mouse.x = x;
        message.mouse.y = y;
        message.mouse.button = 1;
        renderer->HandleMessage(message);
    }

    Dialog dialog;
    std::unique_ptr<DialogRenderer> renderer;
    std::vector<int> events;
};

TEST_F(DialogRendererTest, DrawsTheButtonWhereItStands) {
    Frame();
    Frame();
    // Inside the button the frame colour covers the cleared black; far outside
    // only the dialog's translucent background is drawn.
    const gfx::Color32 inside = context().PixelAt(12, 12);
    const gfx::Color32 outside = context().PixelAt(60, 60);
    EXPECT_NE(inside & 0x00FFFFFFu, outside & 0x00FFFFFFu);
    EXPECT_NE(inside & 0x00FFFFFFu, 0u);
}

TEST_F(DialogRendererTest, AClickOnTheButtonRaisesItsEvent) {
    Frame();
    Mouse(window::MouseEvent::Kind::Move, 24, 20);
    Frame();
    Mouse(window::MouseEvent::Kind::ButtonDown, 24, 20);
    Frame();
    // Pressing alone raises nothing; the event comes with the release over the button.
    EXPECT_TRUE(events.empty());
    Mouse(window::MouseEvent::Kind::ButtonUp, 24, 20);
    Frame();
    EXPECT_EQ(events, std::vector<int>{1});
}

TEST_F(DialogRendererTest, EnterPressesTheDefaultButton) {
    // The last argument makes this the default button, so Enter (0x0D) raises 2 and not the 1 of
    // the button added in SetUp.
    dialog.AddButton(2, L"Cancel", {8, 36, 40, 24}, true);
    WindowMessage enter;
    enter.kind = WindowMessage::Kind::Key;
    enter.key.down = true;
    enter.virtualKey = 0x0D;
    renderer->HandleMessage(enter);
    Frame();
    EXPECT_EQ(events, std::vector<int>{2});
}

}  // namespace
}  // namespace platform::framework
