#pragma once

#include <memory>
#include <string>

namespace Tamber {

class tbIEventEntry;
class tbIEventManager;

// Every engine and game object is a process: a name by which the root finds
// it, the event handlers registered on its behalf, and the context it was
// created in. The root's lists hold this part of an object; callers cast
// between it and the object's own interface.
class tbIProcess {
public:
    virtual ~tbIProcess() = default;
    virtual const std::wstring& GetName() const = 0;
    // Subscribes the process's handlers on `eventManager`; returns 1.
    virtual int RegisterEvents(tbIEventManager* eventManager) = 0;
    // Remembers an entry activated on the process's behalf; returns 1.
    virtual int AddEventEntry(tbIEventEntry* entry) = 0;
    // Detaches every remembered entry and queues its removal at its own
    // manager; forgets them all; returns 1.
    virtual int ReleaseEvents() = 0;
    // Forgets the first occurrence of `entry` (nothing when absent); returns 1.
    virtual int RemoveEventEntry(tbIEventEntry* entry) = 0;
    virtual const std::wstring& GetContext() const = 0;
    // Expires when the process is destroyed. Event managers keep it beside
    // every queued reference to the process, so a process that dies while
    // queued is dropped from the queue instead of being called.
    virtual std::weak_ptr<const void> GetLifeToken() const = 0;
};

}  // namespace Tamber
