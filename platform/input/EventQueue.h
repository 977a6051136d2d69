#pragma once

#include <cstdint>
#include <vector>

namespace platform::input {

// One synthetic input event: a key by its virtual-key code, or a mouse button
// at a point in window pixels.
struct SyntheticEvent {
    enum class Kind { KeyDown, KeyUp, MouseButtonDown, MouseButtonUp };
    Kind kind = Kind::KeyDown;
    int virtualKey = 0;  // keys only
    int button = 0;      // mouse only: 1 left, 2 middle, 3 right
    int x = 0;
    int y = 0;
};

// The program's own queue of synthetic key presses and mouse clicks. What the
// engine injects (a click after returning to the menu, the Escape the menu's
// exit action sends) goes here and only here: the framework's event pump
// delivers it to the program's own handlers after the window's events, and
// nothing ever reaches the desktop. Main thread only.
class EventQueue {
public:
    void PostKey(int virtualKey, bool down);
    void PostMouseButton(int button, bool down, int x, int y);
    // The events posted since the last call, oldest first; the queue is empty afterwards.
    std::vector<SyntheticEvent> TakeAll();
    bool Empty() const { return m_events.empty(); }

    // Where the mouse pointer was last seen in the window, for events posted
    // "at the cursor"; the framework's event pump keeps it current.
    void NoteCursorPosition(int x, int y) {
        m_cursorX = x;
        m_cursorY = y;
    }
    int CursorX() const { return m_cursorX; }
    int CursorY() const { return m_cursorY; }

private:
    std::vector<SyntheticEvent> m_events;
    int m_cursorX = 0;
    int m_cursorY = 0;
};

// The process-wide queue.
EventQueue& SyntheticEvents();

}  // namespace platform::input
