#pragma once

namespace platform::input {

// The virtual-key codes the engine and the game name keys by (the values
// Windows gave them; letters and digits are their upper-case ASCII codes).
namespace vk {
inline constexpr int kBack = 0x08;
inline constexpr int kTab = 0x09;
inline constexpr int kReturn = 0x0D;
inline constexpr int kShift = 0x10;
inline constexpr int kControl = 0x11;
inline constexpr int kMenu = 0x12;  // Alt, left or right
inline constexpr int kPause = 0x13;
inline constexpr int kEscape = 0x1B;
inline constexpr int kSpace = 0x20;
inline constexpr int kLeft = 0x25;
inline constexpr int kUp = 0x26;
inline constexpr int kRight = 0x27;
inline constexpr int kDown = 0x28;
inline constexpr int kF1 = 0x70;  // F1..F12 run on from here
inline constexpr int kF2 = 0x71;
inline constexpr int kF3 = 0x72;
inline constexpr int kF4 = 0x73;
inline constexpr int kF8 = 0x77;
inline constexpr int kF12 = 0x7B;
inline constexpr int kOemPlus = 0xBB;   // the main keyboard's plus-equals key
inline constexpr int kOemMinus = 0xBD;  // the main keyboard's minus key
}  // namespace vk

// The virtual key of a keyboard scancode of the window layer (by position,
// not by layout); 0 for a key the engine has no code for.
int VirtualKeyFromScancode(int scancode);
// The scancode that produces `virtualKey`; 0 when there is none.
int ScancodeFromVirtualKey(int virtualKey);

}  // namespace platform::input
