/*
 * Draws a Dialog with Dear ImGui and turns what the player does to the drawn controls into calls
 * on it. HandleMessage feeds window messages into ImGui's input state, and the next Render builds
 * the controls from the dialog, draws the resulting triangles through Batch2D and then applies the
 * collected actions. The Dialog holds the lasting state, so the controls are described anew in
 * each frame. Each renderer owns an ImGui context, which ContextScope makes current for the length
 * of a call.
 */
#include "platform/framework/DialogRenderer.h"

#include <SDL2/SDL_scancode.h>
#include <imgui.h>

#include <algorithm>
#include <array>
#include <utility>

#include "platform/input/VirtualKeys.h"
#include "platform/os/Text.h"

namespace platform::framework {

// The device is borrowed and must outlive the renderer. The fonts belong to the context's atlas
// and go with it, and both pointers may name the same font.
struct DialogRenderer::State {
    ImGuiContext* context = nullptr;
    gfx::Device* device = nullptr;
    std::unique_ptr<text::Batch2D> batch;
    std::unique_ptr<gfx::Texture> fontTexture;
    ImFont* controlFont = nullptr;
    ImFont* buttonFont = nullptr;
    // Set by an Enter message and consumed by the next Render, since HandleMessage has no dialog
    // to act on.
    bool pendingDefault = false;

    ~State() {
        // The context is still null when Create gives up before making one.
        if (context != nullptr) {
            ImGui::DestroyContext(context);
        }
    }
};

namespace {

// Tells ImGui which slot of its KeysDown array stands for which key. HandleMessage fills that
// array by SDL scancode, so both must use the same numbering.
constexpr std::array<std::pair<ImGuiKey, int>, 16> kKeyMap = {{
    {ImGuiKey_Tab, SDL_SCANCODE_TAB},
    {ImGuiKey_LeftArrow, SDL_SCANCODE_LEFT},
    {ImGuiKey_RightArrow, SDL_SCANCODE_RIGHT},
    {ImGuiKey_UpArrow, SDL_SCANCODE_UP},
    {ImGuiKey_DownArrow, SDL_SCANCODE_DOWN},
    {ImGuiKey_PageUp, SDL_SCANCODE_PAGEUP},
    {ImGuiKey_PageDown, SDL_SCANCODE_PAGEDOWN},
    {ImGuiKey_Home, SDL_SCANCODE_HOME},
    {ImGuiKey_End, SDL_SCANCODE_END},
    {ImGuiKey_Delete, SDL_SCANCODE_DELETE},
    {ImGuiKey_Backspace, SDL_SCANCODE_BACKSPACE},
    {ImGuiKey_Space, SDL_SCANCODE_SPACE},
    {ImGuiKey_Enter, SDL_SCANCODE_RETURN},
    {ImGuiKey_Escape, SDL_SCANCODE_ESCAPE},
    {ImGuiKey_KeyPadEnter, SDL_SCANCODE_KP_ENTER},
    {ImGuiKey_A, SDL_SCANCODE_A},
}};

// Buttons at least this high take the 28-pixel font.
constexpr int kLargeButtonHeight = 44;

// ImGui packs colours as bytes R, G, B, A; the device takes 0xAARRGGBB words.
std::uint32_t ToArgb(ImU32 abgr) {
    // Alpha and green keep their places while red and blue swap: 0xFF332211 becomes 0xFF112233.
    return (abgr & 0xFF00FF00u) | ((abgr & 0xFFu) << 16) | ((abgr >> 16) & 0xFFu);
}

// ImGui works on one current context, shared by its callers. Restoring the previous one lets
// several renderers, or other ImGui code, run side by side. A copy would restore it a second time,
// so copying is deleted.
class ContextScope {
public:
    explicit ContextScope(ImGuiContext* context) : m_previous(ImGui::GetCurrentContext()) {
        ImGui::SetCurrentContext(context);
    }
    ~ContextScope() { ImGui::SetCurrentContext(m_previous); }
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

private:
    ImGuiContext* m_previous;
};

// ImGui derives a control's identity from its label and does not show what follows "##". The id
// keeps controls with equal or empty text apart: "OK" with id 7 becomes "OK##control7".
std::string Label(const Dialog& dialog, int id) {
    return os::ToUtf8(dialog.TextOf(id)) + "##control" + std::to_string(id);
}

}  // namespace

// On failure returns null with `error` set, and whatever State already holds is released along
// with the renderer.
std::unique_ptr<DialogRenderer> DialogRenderer::Create(gfx::Device& device, const std::filesystem::path& font,
                                                       std::string& error) {
    auto renderer = std::unique_ptr<DialogRenderer>(new DialogRenderer());
    renderer->m_state = std::make_unique<State>();
    State& state = *renderer->m_state;
    state.device = &device;
    state.batch = text::Batch2D::Create(device);
    if (state.batch == nullptr) {
        error = "The device refuses the dialog's vertex layout";
        return nullptr;
    }
    state.context = ImGui::CreateContext();
    // Declared after `renderer`, so on an early return the previous context is current again
    // before the new one is destroyed.
    ContextScope scope(state.context);
    ImGuiIO& io = ImGui::GetIO();
    // The dialog keeps no settings file.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    for (const auto& [key, scancode] : kKeyMap) {
        io.KeyMap[key] = scancode;
    }
    ImGui::StyleColorsDark();
    ImGui::GetStyle().FrameRounding = 3.0f;

    // Selects the overload that does not throw, so a path that cannot be examined counts as no
    // font.
    std::error_code ignored;
    if (!font.empty() && std::filesystem::is_regular_file(font, ignored)) {
        // The same file is loaded at two pixel sizes, because the atlas holds glyphs rasterized
        // for a given size.
        state.controlFont = io.Fonts->AddFontFromFileTTF(font.string().c_str(), 15.0f);
        state.buttonFont = io.Fonts->AddFontFromFileTTF(font.string().c_str(), 28.0f);
    }
    // If either size is missing, both are replaced. Clear invalidates the fonts loaded so far, so
    // neither old pointer may be kept.
    if (state.controlFont == nullptr || state.buttonFont == nullptr) {
        io.Fonts->Clear();
        state.controlFont = io.Fonts->AddFontDefault();
        state.buttonFont = state.controlFont;
    }
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    // Builds the atlas image, so the fonts must have been added by now. The pixels belong to the
    // atlas and are not freed here.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    state.fontTexture = device.CreateTexture(width, height, 1, gfx::Format::A8R8G8B8, gfx::Usage::Default);
    if (state.fontTexture == nullptr) {
        error = "The device refuses the dialog's font texture";
        return nullptr;
    }
    std::vector<std::uint32_t> texels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::size_t i = 0; i < texels.size(); ++i) {
        const unsigned char* p = pixels + i * 4;
        // Joins the bytes R, G, B, A into one ARGB word: 0x10, 0x20, 0x30, 0xFF give 0xFF102030.
        texels[i] =
            (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    }
    state.fontTexture->Upload(0, gfx::CubeFace::PositiveX, texels.data(), width * 4, 0);
    // ImGui copies this value into its draw commands, and Draw casts it back to a texture. The
    // texture must therefore live as long as the context is drawn.
    io.Fonts->SetTexID(static_cast<ImTextureID>(state.fontTexture.get()));
    return renderer;
}

// Defined here, where State is a complete type, so that its owner can delete it.
DialogRenderer::~DialogRenderer() = default;

// Records input for the next frame without changing any control. Mouse, key and text messages
// return true, focus and size messages false.
bool DialogRenderer::HandleMessage(const WindowMessage& message) {
    ContextScope scope(m_state->context);
    ImGuiIO& io = ImGui::GetIO();
    switch (message.kind) {
        case WindowMessage::Kind::Mouse: {
            const window::MouseEvent& mouse = message.mouse;
            io.MousePos = ImVec2(static_cast<float>(mouse.x), static_cast<float>(mouse.y));
            // SDL numbers the buttons left 1, middle 2, right 3, while ImGui has left 0, right 1,
            // middle 2. Other buttons give -1 and are left out.
            const int button = mouse.button == 1 ? 0 : (mouse.button == 3 ? 1 : (mouse.button == 2 ? 2 : -1));
            // Moves and wheel turns must not get here: the assignment below would take them for a
            // release and break off a drag.
            if (button >= 0 && mouse.kind != window::MouseEvent::Kind::Move &&
                mouse.kind != window::MouseEvent::Kind::Wheel) {
                io.MouseDown[button] = mouse.kind == window::MouseEvent::Kind::ButtonDown;
            }
            if (mouse.kind == window::MouseEvent::Kind::Wheel) {
                // Adds up, because several wheel messages can arrive between two frames.
                io.MouseWheel += static_cast<float>(mouse.wheel);
            }
            return true;
        }
        case WindowMessage::Kind::Key: {
            const int scancode = message.key.scancode;
            // Scancode 0 is SDL's unknown key, and the upper bound keeps the index inside the
            // array.
            if (scancode > 0 && scancode < static_cast<int>(IM_ARRAYSIZE(io.KeysDown))) {
                io.KeysDown[scancode] = message.key.down;
            }
            io.KeyAlt = message.alt;
            // Enter is left to a control that is in use, and Alt+Enter does not count as pressing
            // the default button.
            if (message.key.down && !message.alt && message.virtualKey == input::vk::kReturn &&
                !ImGui::IsAnyItemActive()) {
                m_state->pendingDefault = true;
            }
            return true;
        }
        case WindowMessage::Kind::Text:
            io.AddInputCharactersUTF8(message.text.c_str());
            return true;
        case WindowMessage::Kind::Focus:
            io.AddFocusEvent(message.focused);
            return false;
        case WindowMessage::Kind::Resized:
            return false;
    }
    return false;
}

// Runs in two phases. Controls are built and drawn while actions are merely collected, and the
// dialog changes afterwards. An event handler can then alter controls without disturbing the loops
// and item references in BuildControls, and it runs with the caller's ImGui context restored. The
// effect of an action is seen in the next frame.
void DialogRenderer::Render(Dialog& dialog, float elapsedSeconds) {
    std::vector<Action> actions;
    {
        ContextScope scope(m_state->context);
        ImGuiIO& io = ImGui::GetIO();
        const gfx::Viewport viewport = m_state->device->GetViewport();
        // A viewport without area, as with a minimized window, still gives ImGui a size of at
        // least one pixel.
        io.DisplaySize = ImVec2(static_cast<float>(std::max(1, viewport.width)),
                                static_cast<float>(std::max(1, viewport.height)));
        // ImGui requires time to move forward between frames, so a zero or negative step becomes a
        // tenth of a millisecond.
        io.DeltaTime = std::max(elapsedSeconds, 1.0e-4f);
        ImGui::NewFrame();
        BuildControls(dialog, dialog.AdvanceFade(elapsedSeconds), actions);
        ImGui::Render();
        Draw();
        // Reads and clears the flag in one step, so several Enter presses before a frame count
        // once. The action goes last, after changes the player made to other controls in the same
        // frame.
        if (std::exchange(m_state->pendingDefault, false)) {
            actions.push_back({Action::Kind::Default, 0, 0});
        }
    }
    for (const Action& action : actions) {
        switch (action.kind) {
            case Action::Kind::Click:
                dialog.Click(action.id);
                break;
            case Action::Kind::Choose:
                dialog.Choose(action.id, action.value);
                break;
            case Action::Kind::Slide:
                dialog.Slide(action.id, action.value);
                break;
            case Action::Kind::Default:
                dialog.PressDefault();
                break;
        }
    }
}

// Reads the dialog and reports through `actions`. The push and begin calls must each meet their
// counterpart before the function ends, as ImGui keeps them on stacks.
void DialogRenderer::BuildControls(const Dialog& dialog, float opacity, std::vector<Action>& actions) {
    const Dialog::Rect bounds = dialog.Bounds();
    ImGui::SetNextWindowPos(ImVec2(static_cast<float>(bounds.x), static_cast<float>(bounds.y)));
    ImGui::SetNextWindowSize(ImVec2(static_cast<float>(bounds.width), static_cast<float>(bounds.height)));
    ImGui::SetNextWindowBgAlpha(0.35f);
    // The lower bound keeps the controls from being fully transparent when a fade starts at 0.
    ImGui::PushStyleVar(ImGuiStyleVar_Alpha, std::clamp(opacity, 0.05f, 1.0f));
    ImGui::PushFont(m_state->controlFont);
    constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                        ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollWithMouse;
    if (ImGui::Begin("##dialog", nullptr, kFlags)) {
        for (int id : dialog.ControlIds()) {
            const Dialog::Rect rect = dialog.RectOf(id);
            // Skips controls that lie wholly outside the dialog. In a dialog 200 wide, one at x =
            // 200 is dropped and one at x = 190 is kept. The check stands before BeginDisabled, so
            // skipping leaves no unmatched call.
            if (rect.x + rect.width <= 0 || rect.x >= bounds.width || rect.y + rect.height <= 0 ||
                rect.y >= bounds.height) {
                continue;
            }
            ImGui::SetCursorPos(ImVec2(static_cast<float>(rect.x), static_cast<float>(rect.y)));
            ImGui::BeginDisabled(!dialog.IsEnabled(id));
            const std::string label = Label(dialog, id);
            switch (dialog.KindOf(id)) {
                case Dialog::Kind::Button:
                    // The large font only where the button has room for it.
                    ImGui::PushFont(rect.height >= kLargeButtonHeight ? m_state->buttonFont
                                                                      : m_state->controlFont);
                    if (ImGui::Button(label.c_str(), ImVec2(static_cast<float>(rect.width),
                                                            static_cast<float>(rect.height)))) {
                        actions.push_back({Action::Kind::Click, id, 0});
                    }
                    ImGui::PopFont();
                    break;
                case Dialog::Kind::CheckBox: {
                    // ImGui flips this local copy. The dialog itself toggles later through Click,
                    // which is why the new value is not passed on.
                    bool checked = dialog.IsChecked(id);
                    if (ImGui::Checkbox(label.c_str(), &checked)) {
                        actions.push_back({Action::Kind::Click, id, 0});
                    }
                    break;
                }
                case Dialog::Kind::RadioButton:
                    if (ImGui::RadioButton(label.c_str(), dialog.IsChecked(id))) {
                        actions.push_back({Action::Kind::Click, id, 0});
                    }
                    break;
                case Dialog::Kind::ComboBox: {
                    // Stays valid while the controls are built, because the dialog does not change
                    // until the actions run.
                    const Dialog::Item* selected = dialog.SelectedItem(id);
                    const std::string preview = selected != nullptr ? os::ToUtf8(selected->text) : "";
                    ImGui::SetNextItemWidth(static_cast<float>(rect.width));
                    if (ImGui::BeginCombo(label.c_str(), preview.c_str())) {
                        const std::vector<Dialog::Item>& items = dialog.Items(id);
                        for (std::size_t i = 0; i < items.size(); ++i) {
                            // The index keeps items with the same text apart, for the same reason
                            // as in Label.
                            const std::string text = os::ToUtf8(items[i].text) + "##item" + std::to_string(i);
                            if (ImGui::Selectable(text.c_str(),
                                                  static_cast<int>(i) == dialog.SelectedIndex(id))) {
                                actions.push_back({Action::Kind::Choose, id, static_cast<int>(i)});
                            }
                        }
                        // EndCombo belongs inside the condition: ImGui expects it only when
                        // BeginCombo returned true.
                        ImGui::EndCombo();
                    }
                    break;
                }
                case Dialog::Kind::Slider: {
                    // ImGui edits the copy, and a drag reports a new value in each frame that
                    // changes it. Slide clamps the value and raises the event.
                    int value = dialog.Value(id);
                    ImGui::SetNextItemWidth(static_cast<float>(rect.width));
                    if (ImGui::SliderInt(label.c_str(), &value, dialog.Minimum(id), dialog.Maximum(id))) {
                        actions.push_back({Action::Kind::Slide, id, value});
                    }
                    break;
                }
            }
            ImGui::EndDisabled();
        }
    }
    // Unlike EndCombo, End is required even when Begin returned false.
    ImGui::End();
    ImGui::PopFont();
    ImGui::PopStyleVar();
}

// Expands ImGui's indexed geometry into plain triangle lists and submits one batch per draw
// command, since texture and clip rectangle can differ between commands.
void DialogRenderer::Draw() {
    const ImDrawData* data = ImGui::GetDrawData();
    if (data == nullptr) {
        return;
    }
    std::vector<text::Vertex2D> vertices;
    for (int list = 0; list < data->CmdListsCount; ++list) {
        const ImDrawList* commands = data->CmdLists[list];
        for (const ImDrawCmd& command : commands->CmdBuffer) {
            // Callback commands carry no triangles to draw and are not run here.
            if (command.UserCallback != nullptr || command.ElemCount == 0) {
                continue;
            }
            vertices.clear();
            for (unsigned int i = 0; i < command.ElemCount; ++i) {
                const ImDrawIdx index = commands->IdxBuffer[static_cast<int>(command.IdxOffset + i)];
                // Indices count from the command's own vertex offset: with an offset of 100, index
                // 3 means vertex 103.
                const ImDrawVert& v = commands->VtxBuffer[static_cast<int>(command.VtxOffset + index)];
                vertices.push_back({v.pos.x, v.pos.y, 0.0f, 1.0f, ToArgb(v.col), v.uv.x, v.uv.y});
            }
            // ClipRect holds left, top, right and bottom edges, not a width and height. The casts
            // cut fractions off, so 10.7 becomes 10.
            const gfx::Rect scissor{
                static_cast<int>(command.ClipRect.x), static_cast<int>(command.ClipRect.y),
                static_cast<int>(command.ClipRect.z), static_cast<int>(command.ClipRect.w)};
            // A rectangle that is empty after rounding would show nothing, so the command is
            // dropped.
            if (scissor.Width() <= 0 || scissor.Height() <= 0) {
                continue;
            }
            // The texture is the pointer Create stored with SetTexID, returned through the
            // command.
            m_state->batch->DrawTriangles(vertices, static_cast<gfx::Texture*>(command.GetTexID()), &scissor);
        }
    }
}

}  // namespace platform::framework
