/*
 * Collects synthetic key and mouse events in a vector that the Post methods append to and TakeAll
 * hands over whole.
 */
#include "platform/input/EventQueue.h"

#include <utility>

namespace platform::input {

void EventQueue::PostKey(int virtualKey, bool down) {
    SyntheticEvent event;
    event.kind = down ? SyntheticEvent::Kind::KeyDown : SyntheticEvent::Kind::KeyUp;
    event.virtualKey = virtualKey;
    m_events.push_back(event);
}

void EventQueue::PostMouseButton(int button, bool down, int x, int y) {
    SyntheticEvent event;
    event.kind = down ? SyntheticEvent::Kind::MouseButtonDown : SyntheticEvent::Kind::MouseButtonUp;
    event.button = button;
    event.x = x;
    event.y = y;
    m_events.push_back(event);
}

std::vector<SyntheticEvent> EventQueue::TakeAll() {
    std::vector<SyntheticEvent> taken;
    // Swapping with an empty vector hands over the events without copying them and leaves the
    // queue ready for new posts.
    taken.swap(m_events);
    return taken;
}

EventQueue& SyntheticEvents() {
    static EventQueue queue;
    return queue;
}

}  // namespace platform::input
