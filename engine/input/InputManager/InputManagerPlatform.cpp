/*
 * Opens the input devices and turns a game pad's raw reading into record 0. Initialize sets
 * m_JoystickPresent, and Poll uses it to choose between PollGamePad and the keyboard and mouse
 * step, so one kind of device feeds the record at a time. A pad poll moves the buttons to the
 * previous buttons before it writes new ones, which is what lets a reader tell a press from a
 * hold. UsePointer and UseGamePadOpener replace what Initialize would open, so they must be called
 * before it.
 */
#include "engine/input/InputManager/InputManagerPlatform.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace Tamber::Input {
namespace {

// Both comparisons are strict, so a raw 240 still reads 0. 240 + 760 = 1000, which makes a raw
// 1000 read exactly 1.
constexpr int kStickDeadZone = 240;
constexpr float kStickSpan = 760.0f;
constexpr float kTriggerThreshold = 0.1f;

// The main stick past its dead zone, rescaled so its ends read -1 and 1.
float MainStick(int raw) {
    // Taking the dead zone off first avoids a jump at its edge: 241 gives about 0.001 and 620
    // gives 380 / 760 = 0.5.
    if (raw > kStickDeadZone) {
        return static_cast<float>(raw - kStickDeadZone) / kStickSpan;
    }
    if (raw < -kStickDeadZone) {
        return static_cast<float>(raw + kStickDeadZone) / kStickSpan;
    }
    return 0.0f;
}

// The second stick past the same dead zone, not rescaled: it starts at 0.24.
float SecondStick(int raw) {
    return raw > kStickDeadZone || raw < -kStickDeadZone ? static_cast<float>(raw) / 1000.0f : 0.0f;
}

}  // namespace

tbInputManagerPlatform::tbInputManagerPlatform() : m_OpenGamePad(platform::input::OpenFirstGamePad) {}

tbInputManagerPlatform::~tbInputManagerPlatform() = default;

void tbInputManagerPlatform::UsePointer(std::unique_ptr<platform::input::Pointer> pointer) {
    m_Pointer = std::move(pointer);
}

void tbInputManagerPlatform::UseGamePadOpener(GamePadOpener opener) {
    m_OpenGamePad = std::move(opener);
}

int tbInputManagerPlatform::Initialize() {
    InitializeCommon();
    if (m_Pointer == nullptr) {
        m_Pointer = platform::input::CreateDesktopPointer();
    }
    platform::input::GamePadOpening opening = m_OpenGamePad();
    m_GamePad = std::move(opening.pad);
    m_JoystickPresent = m_GamePad != nullptr ? 1 : 0;
    if (m_GamePad == nullptr) {
        SetUpKeyboardAndMouse();
    }
    // A missing pad without an error is a success on keyboard and mouse. With an error the
    // fallback above has still been set up before kInputFailed goes back.
    return opening.error.empty() ? 1 : kInputFailed;
}

void tbInputManagerPlatform::SetUpKeyboardAndMouse() {
    for (tbInputState& state : m_States) {
        std::fill(std::begin(state.Buttons), std::end(state.Buttons), 0);
        std::fill(std::begin(state.PreviousButtons), std::end(state.PreviousButtons), 0);
        state.TriggerMarker = -1.0f;
    }
    // The first mouse motion is measured from here; if the position can't be read, the former
    // point stays.
    m_LastPointer = m_Pointer->Position().value_or(m_LastPointer);
    m_SmoothedMotion = {};
    m_SmoothingDivisor = 2.0f;
}

void tbInputManagerPlatform::CloseDevices() {
    m_GamePad.reset();
    // The cursor is shown again while the pointer still exists. Polling after this does nothing,
    // since both poll paths check for a null device.
    if (m_Pointer != nullptr) {
        m_Pointer->ShowCursor(true);
    }
    m_Pointer.reset();
}

void tbInputManagerPlatform::CentrePointer() {
    if (m_Pointer == nullptr) {
        return;
    }
    if (const std::optional<platform::input::PointerPoint> centre = m_Pointer->DisplayCentre()) {
        m_Pointer->MoveTo(*centre);
        // Storing the centre as the last point keeps this jump from counting as mouse motion in
        // the next frame.
        m_LastPointer = *centre;
    }
}

int tbInputManagerPlatform::Poll() {
    if (m_JoystickPresent != 0) {
        PollGamePad();
    } else if (m_Pointer != nullptr) {
        PollKeyboardAndMouse();
    }
    return 1;
}

void tbInputManagerPlatform::PollGamePad() {
    platform::input::GamePadState pad;
    if (m_GamePad == nullptr || !m_GamePad->Read(pad)) {
        // Gone: one attempt this frame to get it back; the record stays as it was.
        if (m_GamePad != nullptr) {
            m_GamePad->Reacquire();
        }
        return;
    }
    tbInputState& state = Record0();
    std::copy(std::begin(state.Buttons), std::end(state.Buttons), std::begin(state.PreviousButtons));
    const auto button = [&pad](int index) { return pad.buttons[static_cast<std::size_t>(index)] ? 1 : 0; };
    for (int index = 0; index < 4; ++index) {
        state.Buttons[index] = button(index);
    }
    // Each diagonal joins one neighbouring direction, so at most one of buttons 4 to 7 is down:
    // 4500 counts with 0 as button 7, 13500 with 9000 as button 5.
    state.Buttons[4] = pad.hat == 18000 || pad.hat == 22500 ? 1 : 0;
    state.Buttons[5] = pad.hat == 9000 || pad.hat == 13500 ? 1 : 0;
    state.Buttons[6] = pad.hat == 27000 || pad.hat == 31500 ? 1 : 0;
    state.Buttons[7] = pad.hat == 0 || pad.hat == 4500 ? 1 : 0;
    // The pad's buttons 4 to 7 arrive with each pair swapped: 5 goes to 8 and 4 to 9, then 7 to 10
    // and 6 to 11.
    state.Buttons[8] = button(5);
    state.Buttons[9] = button(4);
    state.Buttons[10] = button(7);
    state.Buttons[11] = button(6);

    state.TriggerMarker = 0.0f;
    state.RightTrigger = 0.0f;
    state.LeftTrigger = 0.0f;
    // Both triggers share one axis and its sign picks the side: z = -400 gives RightTrigger 400
    // and leaves LeftTrigger 0.
    const float z = static_cast<float>(pad.z);
    if (z > kTriggerThreshold) {
        state.LeftTrigger = z;
    } else if (z < -kTriggerThreshold) {
        state.RightTrigger = -z;
    }

    state.Axes[0] = MainStick(pad.x);
    state.Axes[1] = -MainStick(pad.y);
    state.Axes[2] = SecondStick(pad.rx);
    state.Axes[3] = -SecondStick(pad.ry);
    // Inversion touches axis 1 only; the second stick's axis 3 keeps its direction.
    if (m_InvertY != 0) {
        state.Axes[1] = -state.Axes[1];
    }
}

}  // namespace Tamber::Input
