#pragma once

#include <array>
#include <cstdint>

namespace platform::input {

// One reading of a key or mouse button: held is "down now, or pressed since
// the previous reading"; pressed is the second half alone. So a press and a
// release between two readings is seen once, as the engine's key polls expect.
struct KeyReading {
    bool held = false;
    bool pressed = false;
};

// The keyboard by virtual-key code and the three mouse buttons, as the
// framework's dispatched messages (window and synthetic alike) leave them.
// Reading a key clears its "pressed since" latch, so each poll reads a key
// once. Main thread only.
class KeyState {
public:
    static constexpr int kKeyCount = 256;
    static constexpr int kMouseButtonCount = 3;  // 1 left, 2 middle, 3 right

    // A press latches the key until its next reading; a repeat of a held key
    // is not a new press. Codes outside the table are ignored.
    void OnKey(int virtualKey, bool down);
    void OnMouseButton(int button, bool down);
    // Focus loss: every key and button reads up, latches included.
    void ReleaseAll();

    KeyReading ReadKey(int virtualKey);
    KeyReading ReadMouseButton(int button);

private:
    struct Entry {
        bool down = false;
        bool latched = false;
    };
    static void Change(Entry& entry, bool down);
    static KeyReading Read(Entry& entry);

    std::array<Entry, kKeyCount> m_keys{};
    std::array<Entry, kMouseButtonCount> m_buttons{};
};

// The process-wide state the framework feeds.
KeyState& Keys();

}  // namespace platform::input
