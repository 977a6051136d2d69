#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/Dialog.h"
#include "platform/framework/Framework.h"
#include "platform/gfx/Device.h"
#include "platform/text/Batch2D.h"

namespace platform::framework {

// Draws a Dialog's controls on the device (with Dear ImGui, whose draw lists
// go through a Batch2D) and turns the player's mouse and keyboard input into
// the dialog's actions. One renderer at a time; it must go before the device.
class DialogRenderer {
public:
    // `font` is a TrueType file for the controls (15 pixels) and the buttons
    // (28 pixels); empty or unreadable: the built-in font. Null with `error`
    // when the device refuses the drawing resources.
    static std::unique_ptr<DialogRenderer> Create(gfx::Device& device, const std::filesystem::path& font,
                                                  std::string& error);
    ~DialogRenderer();
    DialogRenderer(const DialogRenderer&) = delete;
    DialogRenderer& operator=(const DialogRenderer&) = delete;

    // Takes a window message for the dialog; true when the dialog used it.
    bool HandleMessage(const WindowMessage& message);

    // Draws `dialog` over the current target and then performs what the
    // player did since the last call (clicks, choices, slides, Enter), in
    // that order, through the dialog's actions.
    void Render(Dialog& dialog, float elapsedSeconds);

private:
    DialogRenderer() = default;
    struct Action {
        enum class Kind { Click, Choose, Slide, Default } kind = Kind::Click;
        int id = 0;
        int value = 0;
    };
    struct State;

    void BuildControls(const Dialog& dialog, float opacity, std::vector<Action>& actions);
    void Draw();

    std::unique_ptr<State> m_state;
};

}  // namespace platform::framework
