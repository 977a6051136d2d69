/*
 * Keeps a down flag and a latch for each key and mouse button. The On methods set them through
 * Change, and the Read methods report and clear the latch through Read; both sides ignore codes
 * outside the tables.
 */
#include "platform/input/KeyState.h"

namespace platform::input {

void KeyState::Change(Entry& entry, bool down) {
    if (down && !entry.down) {
        entry.latched = true;
    }
    entry.down = down;
}

KeyReading KeyState::Read(Entry& entry) {
    // The reading is built before the latch is cleared. After a quick press and release, the first
    // read gives held and pressed, the next gives neither.
    const KeyReading reading{entry.down || entry.latched, entry.latched};
    entry.latched = false;
    return reading;
}

void KeyState::OnKey(int virtualKey, bool down) {
    if (virtualKey > 0 && virtualKey < kKeyCount) {
        Change(m_keys[static_cast<std::size_t>(virtualKey)], down);
    }
}

void KeyState::OnMouseButton(int button, bool down) {
    if (button >= 1 && button <= kMouseButtonCount) {
        Change(m_buttons[static_cast<std::size_t>(button - 1)], down);
    }
}

void KeyState::ReleaseAll() {
    m_keys.fill({});
    m_buttons.fill({});
}

KeyReading KeyState::ReadKey(int virtualKey) {
    if (virtualKey <= 0 || virtualKey >= kKeyCount) {
        return {};
    }
    return Read(m_keys[static_cast<std::size_t>(virtualKey)]);
}

KeyReading KeyState::ReadMouseButton(int button) {
    if (button < 1 || button > kMouseButtonCount) {
        return {};
    }
    return Read(m_buttons[static_cast<std::size_t>(button - 1)]);
}

KeyState& Keys() {
    static KeyState state;
    return state;
}

}  // namespace platform::input
