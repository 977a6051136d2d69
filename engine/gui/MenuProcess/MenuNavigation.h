#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace platform::input {
struct PointerPoint;
struct PointerRect;
}  // namespace platform::input

namespace Tamber::GUI::MenuNavigation {

// A pointer as fractions of the window, x to the right, y downwards.
struct tbPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// A hot rectangle of a page: control `index` while the pointer lies strictly
// inside; a side without a bound is open.
struct tbHotRect {
    int index;
    float xFrom;
    float xTo;
    float yFrom;
    float yTo;
};

// The pointer as the hot rectangles are laid out: x × 1.0031, y / 1.08 × 1.033.
tbPoint Corrected(tbPoint raw);
// The desktop pointer relative to the window, each clamped to 0..1.
tbPoint WindowFraction(const platform::input::PointerPoint& pointer,
                       const platform::input::PointerRect& window);
// The hot rectangles of a page file, in the order they are tried; none for
// the pages without pointer navigation.
std::span<const tbHotRect> HotRects(std::wstring_view page);
// The first rectangle of `page` holding `corrected`, or -1.
int HotIndex(std::wstring_view page, tbPoint corrected);
// `index` within 0..n − 1; -1 when there is no control.
int ClampIndex(int index, int n);
// The control of n chosen by the direction (vx, vz) (a unit vector, vz up):
// control 0 the sector centred straight up, then clockwise; -1 for n = 0.
int RadialIndex(float vx, float vz, int n);

// What the pointer chooses on a game page without a pad.
struct tbGamePick {
    // The page has pointer navigation.
    bool handled = false;
    // The control, or -1 for none.
    int index = -1;
    // With no control: the controls that keep their states.
    std::vector<int> keep;
    // The selection latch is armed.
    bool armSelect = false;
};
// `corrected` as Corrected gives it.
tbGamePick GamePagePick(std::wstring_view page, tbPoint corrected, int controlCount);

// The point of the 3D menu scene under the pointer (x, y in window
// fractions): the camera at depth `cameraZ` sees 2.0565553 × −z by
// 1.1568123 × −z; without a camera the scene is 1600 by 900.
struct tbScenePoint {
    float x;
    float y;
};
tbScenePoint PickPoint(tbPoint pointer, const float* cameraZ);
// A slider's value where its bar (at `centre`, scaled `scale`) is hit at
// `hit`: along the longer side, 0.96 of it spanning the range, in 0.01..1.
float BarValue(tbScenePoint hit, tbScenePoint centre, tbScenePoint scale);

}  // namespace Tamber::GUI::MenuNavigation
