#pragma once

namespace Tamber::GUI {

// Input codes of menu files: indexes of the digital inputs of controller
// state record 0.
namespace MenuInput {
inline constexpr int kNone = -1;
inline constexpr int kA = 0;
inline constexpr int kB = 1;
inline constexpr int kX = 2;
inline constexpr int kY = 3;
inline constexpr int kDown = 4;
inline constexpr int kRight = 5;
inline constexpr int kLeft = 6;
inline constexpr int kUp = 7;
inline constexpr int kRightShoulder = 8;
inline constexpr int kLeftShoulder = 9;
inline constexpr int kPause = 10;
inline constexpr int kRightThumb = 14;
inline constexpr int kLeftThumb = 15;
inline constexpr int kLeftThumbRadial = 16;

// Values of controller state record 0: the digital input of code k is value
// kFirstButtonValue + k, the same in the previous frame kFirstPreviousValue +
// k; the stick and the cursor (window fractions, y downwards).
inline constexpr int kStickX = 0;
inline constexpr int kStickY = 1;
inline constexpr int kFirstButtonValue = 4;
inline constexpr int kFirstPreviousValue = 25;
inline constexpr int kCursorX = 109;
inline constexpr int kCursorY = 110;

// Value `index` of record 0, 0 without a record.
float Value(int index);
// Input `code` is down now.
bool Down(int code);
// Input `code` went down since the previous frame.
bool Pressed(int code);
}  // namespace MenuInput

}  // namespace Tamber::GUI
