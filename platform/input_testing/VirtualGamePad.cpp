/*
 * Drives a virtual SDL joystick that presents itself as a game controller. Attach starts the
 * controller subsystem, registers the device and opens it; the setters then write raw values
 * through the open handle, and the destructor undoes the steps in reverse. SDL applies written
 * values at its next joystick update, so a test has to let SDL update before it reads the pad.
 */
#include "platform/input_testing/VirtualGamePad.h"

#include <SDL2/SDL.h>

namespace platform::input::testing {
namespace {

// The header keeps the handle as void* and so needs no SDL include; this casts it back.
SDL_Joystick* Joystick(void* handle) {
    return static_cast<SDL_Joystick*>(handle);
}

// The result doubles as the joystick's own axis number, because Attach creates one axis for each
// controller axis in SDL's order. The switch has no default; INVALID is reached just for a value
// outside the enum.
SDL_GameControllerAxis SdlAxis(VirtualGamePad::Axis axis) {
    switch (axis) {
        case VirtualGamePad::Axis::LeftX:
            return SDL_CONTROLLER_AXIS_LEFTX;
        case VirtualGamePad::Axis::LeftY:
            return SDL_CONTROLLER_AXIS_LEFTY;
        case VirtualGamePad::Axis::RightX:
            return SDL_CONTROLLER_AXIS_RIGHTX;
        case VirtualGamePad::Axis::RightY:
            return SDL_CONTROLLER_AXIS_RIGHTY;
        case VirtualGamePad::Axis::LeftTrigger:
            return SDL_CONTROLLER_AXIS_TRIGGERLEFT;
        case VirtualGamePad::Axis::RightTrigger:
            return SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    }
    return SDL_CONTROLLER_AXIS_INVALID;
}

SDL_GameControllerButton SdlButton(VirtualGamePad::Button button) {
    switch (button) {
        case VirtualGamePad::Button::A:
            return SDL_CONTROLLER_BUTTON_A;
        case VirtualGamePad::Button::B:
            return SDL_CONTROLLER_BUTTON_B;
        case VirtualGamePad::Button::X:
            return SDL_CONTROLLER_BUTTON_X;
        case VirtualGamePad::Button::Y:
            return SDL_CONTROLLER_BUTTON_Y;
        case VirtualGamePad::Button::Back:
            return SDL_CONTROLLER_BUTTON_BACK;
        case VirtualGamePad::Button::Start:
            return SDL_CONTROLLER_BUTTON_START;
        case VirtualGamePad::Button::LeftShoulder:
            return SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
        case VirtualGamePad::Button::RightShoulder:
            return SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
        case VirtualGamePad::Button::Up:
            return SDL_CONTROLLER_BUTTON_DPAD_UP;
        case VirtualGamePad::Button::Down:
            return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
        case VirtualGamePad::Button::Left:
            return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
        case VirtualGamePad::Button::Right:
            return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    }
    return SDL_CONTROLLER_BUTTON_INVALID;
}

}  // namespace

std::unique_ptr<VirtualGamePad> VirtualGamePad::Attach(std::string& error) {
    // A test's window (offscreen or hidden) never has the keyboard focus, and
    // without it SDL drops a pad's changes once a video subsystem runs.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    // Bits 0 to MAX - 1 set: the pad claims each button, and below each axis, that SDL's
    // controller layer knows.
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1u;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1u;
    desc.name = "Whirlcrest test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    SDL_Joystick* joystick = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
    if (joystick == nullptr) {
        // Read before the clean-up, whose own SDL calls could replace the message.
        error = SDL_GetError();
        if (index >= 0) {
            SDL_JoystickDetachVirtual(index);
        }
        // Balances the successful init above; SDL counts these calls per subsystem.
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot be used here.
    return std::unique_ptr<VirtualGamePad>(new VirtualGamePad(joystick));
}

VirtualGamePad::~VirtualGamePad() {
    // The instance id must be read while the handle is open. Detaching takes a device index, which
    // shifts as other devices come and go, so the loop finds the current index by this lasting id.
    const SDL_JoystickID id = SDL_JoystickInstanceID(Joystick(m_joystick));
    SDL_JoystickClose(Joystick(m_joystick));
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (SDL_JoystickGetDeviceInstanceID(index) == id) {
            SDL_JoystickDetachVirtual(index);
            break;
        }
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void VirtualGamePad::SetAxis(Axis axis, int raw) {
    int joystickRaw = raw;
    if (axis == Axis::LeftTrigger || axis == Axis::RightTrigger) {
        // The controller layer maps the joystick's whole range onto the
        // trigger's 0 .. 32767; rounding up here makes it land on `raw`.
        joystickRaw = static_cast<int>((static_cast<long long>(raw) * 65535 + 32766) / 32767) - 32768;
    }
    SDL_JoystickSetVirtualAxis(Joystick(m_joystick), SdlAxis(axis), static_cast<Sint16>(joystickRaw));
}

void VirtualGamePad::SetButton(Button button, bool down) {
    SDL_JoystickSetVirtualButton(Joystick(m_joystick), SdlButton(button), down ? 1 : 0);
}

void VirtualGamePad::CentreDirections() {
    for (Button button : {Button::Up, Button::Down, Button::Left, Button::Right}) {
        SetButton(button, false);
    }
}

}  // namespace platform::input::testing
