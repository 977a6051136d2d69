/*
 * Fills record 0 from the keyboard and mouse once a frame. PollKeyboardAndMouse reads the keys
 * into one snapshot, saves the old buttons, sets the new ones by scheme, and then works out the
 * axes and cursor. Scheme 0 takes its cursor from the screen position or, with mouse look on,
 * hands over to PollMouseLook; the other schemes steer with the arrow keys and place the cursor
 * within the window. A held preset key takes the place of the normal axis steps.
 */
#include <algorithm>
#include <iterator>
#include <optional>

#include "engine/core/Root/Tamber.h"
#include "engine/input/InputManager/InputManagerPlatform.h"
#include "platform/input/KeyState.h"
#include "platform/input/VirtualKeys.h"

namespace Tamber::Input {
namespace {

namespace vk = platform::input::vk;
using platform::input::KeyReading;

constexpr float kArrowDeflection = 0.51f;
constexpr float kTriggerFull = 1000.0f;

// Every key and mouse button the poll looks at, each read once, so that a
// key's two readings (held, pressed since the previous poll) agree.
struct tbKeyboardReading {
    // Members are initialised in the order they are declared below, whatever the order of this
    // list, so keep the two alike when adding a key.
    explicit tbKeyboardReading(platform::input::KeyState& keys)
        : w(keys.ReadKey('W').held),
          s(keys.ReadKey('S').held),
          a(keys.ReadKey('A').held),
          d(keys.ReadKey('D').held),
          v(keys.ReadKey('V').held),
          z(keys.ReadKey('Z').held),
          space(keys.ReadKey(vk::kSpace).held),
          control(keys.ReadKey(vk::kControl).held),
          alt(keys.ReadKey(vk::kMenu).held),
          pause(keys.ReadKey(vk::kPause).held || keys.ReadKey('P').held),
          minus(keys.ReadKey(vk::kOemMinus).held),
          escape(keys.ReadKey(vk::kEscape).held),
          enter(keys.ReadKey(vk::kReturn)),
          key1(keys.ReadKey('1').held),
          key2(keys.ReadKey('2').held),
          key3(keys.ReadKey('3').held),
          shift(keys.ReadKey(vk::kShift).held),
          left(keys.ReadKey(vk::kLeft).held),
          right(keys.ReadKey(vk::kRight).held),
          up(keys.ReadKey(vk::kUp).held),
          down(keys.ReadKey(vk::kDown).held),
          leftButton(keys.ReadMouseButton(1).held),
          rightButton(keys.ReadMouseButton(3).held) {}

    bool w, s, a, d, v, z, space, control, alt, pause, minus, escape;
    // Kept as a whole reading because the schemes differ: some buttons follow Enter while it is
    // held, another only its press.
    KeyReading enter;
    bool key1, key2, key3, shift, left, right, up, down;
    bool leftButton, rightButton;
};

int Flag(bool value) {
    return value ? 1 : 0;
}

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// -deflection, +deflection or 0 for a pair of opposite keys.
float ArrowAxis(bool negative, bool positive, bool full) {
    // Shift gives full deflection; without it an arrow key gives 0.51. Opposite keys held together
    // cancel to 0.
    const float deflection = full ? 1.0f : kArrowDeflection;
    if (negative && !positive) {
        return -deflection;
    }
    if (positive && !negative) {
        return deflection;
    }
    return 0.0f;
}

// The buttons of one scheme from the keys (the mouse-look button 3 of
// scheme 0 is set by the mouse step).
void SetButtons(tbInputState& state, const tbKeyboardReading& keys, int scheme, bool mouseLook) {
    // Relies on the caller having cleared the buttons: an entry that a scheme doesn't assign stays
    // 0.
    std::int32_t* buttons = state.Buttons;
    buttons[8] = Flag(keys.alt);
    buttons[10] = Flag(keys.pause);
    buttons[11] = Flag(keys.minus);
    buttons[18] = Flag(keys.escape);
    buttons[19] = Flag(keys.leftButton);
    buttons[2] = Flag(keys.space);
    if (scheme == 0) {
        // The conditional covers the whole "or": with mouse look on, W alone sets button 0, which
        // leaves the left mouse button free for PollMouseLook.
        buttons[0] = Flag(mouseLook ? keys.w : keys.leftButton || keys.enter.held);
        buttons[1] = Flag(keys.s);
        buttons[5] = Flag(keys.v);
        return;
    }
    // Here Enter counts for button 0 only when newly pressed; holding it shows in button 20
    // instead.
    buttons[0] = Flag(mouseLook ? keys.w : keys.leftButton || keys.enter.pressed);
    buttons[1] = Flag(mouseLook && keys.s);
    // Replaces the value set above, adding the right mouse button while mouse look is off.
    buttons[2] = Flag(keys.space || (!mouseLook && keys.rightButton));
    buttons[3] = Flag(keys.control);
    // Without mouse look S doubles as Down and W as Up. With it they serve buttons 1 and 0
    // instead.
    buttons[4] = Flag(keys.down || (!mouseLook && keys.s));
    buttons[5] = Flag(keys.z);
    buttons[7] = Flag(keys.up || (!mouseLook && keys.w));
    buttons[20] = Flag(keys.enter.held);
}

}  // namespace

void tbInputManagerPlatform::PollKeyboardAndMouse() {
    const tbKeyboardReading keys(platform::input::Keys());
    tbInputState& state = Record0();
    // The copy must come before the clearing, or the previous buttons would be lost and a held
    // button would look like a new press in each frame.
    std::copy(std::begin(state.Buttons), std::end(state.Buttons), std::begin(state.PreviousButtons));
    std::fill(std::begin(state.Buttons), std::end(state.Buttons), 0);
    state.LeftTrigger = keys.a ? kTriggerFull : 0.0f;
    state.RightTrigger = keys.d ? kTriggerFull : 0.0f;
    const bool mouseLook = m_MouseLook != 0;
    SetButtons(state, keys, m_KeyboardScheme, mouseLook);

    // Keys 1, 2 and 3 give fixed presets of the triggers and axes (the first held wins).
    const bool preset = (m_KeyboardScheme != 0 || mouseLook) && (keys.key1 || keys.key2 || keys.key3);
    if (preset) {
        // Dropping the stored motion keeps old mouse movement from turning the view once the
        // preset key is released.
        m_SmoothedMotion = {};
        if (keys.key1) {
            state.LeftTrigger = kTriggerFull;
        } else if (keys.key2) {
            state.Axes[0] = 0.0f;
        } else {
            state.RightTrigger = kTriggerFull;
        }
        // Axis 1 goes to full deflection either way; Shift only turns its sign.
        state.Axes[1] = keys.shift ? 1.0f : -1.0f;
        state.Axes[2] = 0.0f;
        state.Axes[3] = 0.0f;
    }

    // Poll calls this function only when a pointer exists, so there is no null check here.
    const std::optional<platform::input::PointerPoint> pointer = m_Pointer->Position();
    if (m_KeyboardScheme == 0) {
        if (preset) {
            return;
        }
        if (!mouseLook) {
            ::Tamber::Tamber* root = ::Tamber::Tamber::GetInstance();
            const int width = root->GetScreenWidth();
            const int height = root->GetScreenHeight();
            // Without a position or a screen size the cursor keeps its last value, which also
            // rules out a division by zero. A pointer at 512 on a 1024-wide screen gives 0.5.
            if (pointer && width > 0 && height > 0) {
                state.Cursor[0] = Clamp01(static_cast<float>(pointer->x) / static_cast<float>(width));
                state.Cursor[1] = Clamp01(static_cast<float>(pointer->y) / static_cast<float>(height));
            }
            return;
        }
        PollMouseLook(state, pointer, keys.leftButton, keys.rightButton);
        return;
    }

    if (!preset) {
        state.Axes[0] = ArrowAxis(keys.left, keys.right, keys.shift);
        // Up counts as negative here, unlike on the stick and in mouse look, unless m_InvertY
        // flips it.
        state.Axes[1] = ArrowAxis(keys.up, keys.down, keys.shift);
        if (m_InvertY != 0) {
            state.Axes[1] = -state.Axes[1];
        }
    }
    const std::optional<platform::input::PointerRect> window = m_Pointer->WindowRect();
    // The position is taken relative to the window: edges at 200 and 1000 with the pointer at 600
    // give 400 / 800 = 0.5. An empty window leaves the cursor alone.
    if (pointer && window && window->right > window->left && window->bottom > window->top) {
        state.Cursor[0] = Clamp01(static_cast<float>(pointer->x - window->left) /
                                  static_cast<float>(window->right - window->left));
        state.Cursor[1] = Clamp01(static_cast<float>(pointer->y - window->top) /
                                  static_cast<float>(window->bottom - window->top));
    }
}

void tbInputManagerPlatform::PollMouseLook(tbInputState& state,
                                           const std::optional<platform::input::PointerPoint>& pointer,
                                           bool leftButton, bool rightButton) {
    float dx = 0.0f;
    float dy = 0.0f;
    // A missing position counts as no motion, so the smoothed motion just fades.
    if (pointer) {
        dx = static_cast<float>(pointer->x - m_LastPointer.x);
        dy = static_cast<float>(pointer->y - m_LastPointer.y);
    }
    // Must follow the subtraction above, because it overwrites m_LastPointer with the centre.
    CentrePointer();
    // With the divisor at 2, half of each new motion is blended with half of the old: a single
    // move of 40 pixels gives 20, then 10, then 5. The divisor must not be 0.
    const float k = 1.0f / m_SmoothingDivisor;
    m_SmoothedMotion.x = dx * k + m_SmoothedMotion.x * (1.0f - k);
    m_SmoothedMotion.y = dy * k + m_SmoothedMotion.y * (1.0f - k);

    state.Buttons[3] = rightButton ? 1 : 0;
    state.Axes[2] = 0.0f;
    state.Axes[3] = 0.0f;
    const float lookX = m_SmoothedMotion.x / 100.0f;
    // Desktop y grows downwards, so it is negated to make up positive; m_InvertY leaves the sign
    // as it is.
    const float lookY = m_InvertY != 0 ? m_SmoothedMotion.y / 100.0f : -m_SmoothedMotion.y / 100.0f;
    // While the left button is held the motion adds up, so the deflection stays when the mouse
    // stops. Otherwise the axes follow the motion and fall back with it.
    if (leftButton) {
        state.Axes[0] += lookX;
        state.Axes[1] += lookY;
    } else {
        state.Axes[0] = lookX;
        state.Axes[1] = lookY;
    }
    // The added-up axes would otherwise grow past full deflection.
    for (float& axis : state.Axes) {
        axis = std::clamp(axis, -1.0f, 1.0f);
    }
    // Removes small vertical drift. While motion is being added up, steps from 0 that stay below
    // 0.01 don't accumulate.
    if (state.Axes[1] > -0.01f && state.Axes[1] < 0.01f) {
        state.Axes[1] = 0.0f;
    }
    // A smoothed motion of 20 pixels moves the cursor by 0.02. m_InvertY has no effect on the
    // cursor.
    state.Cursor[0] = Clamp01(state.Cursor[0] + m_SmoothedMotion.x / 1000.0f);
    state.Cursor[1] = Clamp01(state.Cursor[1] + m_SmoothedMotion.y / 1000.0f);
}

}  // namespace Tamber::Input
