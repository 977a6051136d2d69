/*
 * Translates between SDL scancodes and virtual-key codes in both directions. Letters, the digits 1
 * to 9 and the function keys are contiguous in both numberings and are mapped by offset; the
 * remaining keys come from a table searched in order. The two functions must change together, or a
 * key would no longer map back to itself.
 */
#include "platform/input/VirtualKeys.h"

#include <SDL2/SDL_scancode.h>

#include <array>
#include <utility>

namespace platform::input {
namespace {

// The keys that are not letters, digits or function keys.
constexpr std::array<std::pair<int, int>, 19> kNamedKeys = {{
    {SDL_SCANCODE_BACKSPACE, vk::kBack}, {SDL_SCANCODE_TAB, vk::kTab},
    {SDL_SCANCODE_RETURN, vk::kReturn},  {SDL_SCANCODE_KP_ENTER, vk::kReturn},
    {SDL_SCANCODE_LSHIFT, vk::kShift},   {SDL_SCANCODE_RSHIFT, vk::kShift},
    {SDL_SCANCODE_LCTRL, vk::kControl},  {SDL_SCANCODE_RCTRL, vk::kControl},
    {SDL_SCANCODE_LALT, vk::kMenu},      {SDL_SCANCODE_RALT, vk::kMenu},
    {SDL_SCANCODE_PAUSE, vk::kPause},    {SDL_SCANCODE_MINUS, vk::kOemMinus},
    {SDL_SCANCODE_EQUALS, vk::kOemPlus}, {SDL_SCANCODE_ESCAPE, vk::kEscape},
    {SDL_SCANCODE_SPACE, vk::kSpace},    {SDL_SCANCODE_LEFT, vk::kLeft},
    {SDL_SCANCODE_UP, vk::kUp},          {SDL_SCANCODE_RIGHT, vk::kRight},
    {SDL_SCANCODE_DOWN, vk::kDown},
}};

}  // namespace

int VirtualKeyFromScancode(int scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return 'A' + (scancode - SDL_SCANCODE_A);
    }
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return '1' + (scancode - SDL_SCANCODE_1);
    }
    // Zero needs its own case because its scancode follows 9, while its character code comes
    // before '1'.
    if (scancode == SDL_SCANCODE_0) {
        return '0';
    }
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        return vk::kF1 + (scancode - SDL_SCANCODE_F1);
    }
    for (const auto& [code, key] : kNamedKeys) {
        if (code == scancode) {
            return key;
        }
    }
    return 0;
}

int ScancodeFromVirtualKey(int virtualKey) {
    if (virtualKey >= 'A' && virtualKey <= 'Z') {
        return SDL_SCANCODE_A + (virtualKey - 'A');
    }
    if (virtualKey >= '1' && virtualKey <= '9') {
        return SDL_SCANCODE_1 + (virtualKey - '1');
    }
    if (virtualKey == '0') {
        return SDL_SCANCODE_0;
    }
    if (virtualKey >= vk::kF1 && virtualKey <= vk::kF12) {
        return SDL_SCANCODE_F1 + (virtualKey - vk::kF1);
    }
    // The first matching row wins, so row order matters where two scancodes share a key: kReturn
    // gives the main Return key because its row precedes the keypad's Enter.
    for (const auto& [code, key] : kNamedKeys) {
        if (key == virtualKey) {
            return code;
        }
    }
    return 0;
}

}  // namespace platform::input
