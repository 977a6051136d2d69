#pragma once

#include <memory>
#include <optional>

namespace platform::input {

struct PointerPoint {
    int x = 0;
    int y = 0;
};

// Desktop pixels; right and bottom lie one past the last pixel.
struct PointerRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The desktop mouse pointer and the program's window as the input manager
// reads them, behind an interface so tests use a fake. Positions are desktop
// pixels. Main thread only.
class Pointer {
public:
    virtual ~Pointer() = default;
    // Empty when the position cannot be read.
    virtual std::optional<PointerPoint> Position() const = 0;
    // Empty while there is no window.
    virtual std::optional<PointerRect> WindowRect() const = 0;
    virtual bool WindowHasFocus() const = 0;
    // The middle of the display that holds the window (the first display
    // without one), halves truncated; empty when no display can be read.
    virtual std::optional<PointerPoint> DisplayCentre() const = 0;
    virtual void MoveTo(PointerPoint point) = 0;
    virtual void ShowCursor(bool shown) = 0;
};

// The pointer of the desktop and the program's window (the one with the
// current GL context), over SDL's video subsystem; reads nothing until the
// window layer has started it.
std::unique_ptr<Pointer> CreateDesktopPointer();

}  // namespace platform::input
