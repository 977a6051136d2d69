/*
 * Stands in for the real pointer with plain public fields: the queries return them, and the two
 * commands write them back, so a test can both set up a situation and check what the code under
 * test did.
 */
#pragma once

#include <optional>

#include "platform/input/Pointer.h"

namespace platform::input::testing {

// A pointer whose answers a test sets; MoveTo moves its position.
class FakePointer final : public Pointer {
public:
    std::optional<PointerPoint> Position() const override { return position; }
    std::optional<PointerRect> WindowRect() const override { return windowRect; }
    bool WindowHasFocus() const override { return focused; }
    std::optional<PointerPoint> DisplayCentre() const override { return displayCentre; }
    // Gives a position even if the test had emptied it.
    void MoveTo(PointerPoint point) override { position = point; }
    void ShowCursor(bool shown) override { cursorShown = shown; }

    std::optional<PointerPoint> position = PointerPoint{400, 300};
    std::optional<PointerRect> windowRect = PointerRect{100, 50, 900, 650};
    bool focused = true;
    std::optional<PointerPoint> displayCentre = PointerPoint{400, 300};
    bool cursorShown = true;
};

}  // namespace platform::input::testing
