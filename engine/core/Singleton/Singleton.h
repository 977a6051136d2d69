#pragma once

#include <string>

#include "engine/core/Helpers/FatalError.h"

namespace Tamber {

template <class Manager, class Concrete>
class tbOwnedManager;

// The pattern every engine manager follows: one process-wide instance per
// manager class, created and owned by a tbOwnedManager (the application's
// manager table, or a test) and registered for exactly as long as it lives.
// `Manager` names itself in `kManagerName`. Main thread only.
template <class Manager>
class tbSingleton {
public:
    // The registered instance. Never creates one: a call while none is
    // registered (before start-up, after shutdown) is a fatal error naming
    // the manager.
    static Manager* GetInstance() {
        if (s_Instance == nullptr) {
            ShowFatalError(std::wstring(Manager::kManagerName) + L" used while none is registered");
        }
        return s_Instance;
    }

    // The registered instance, or null: for code that outlives the manager
    // (an object released after it) and asks whether it is still there.
    static Manager* PeekInstance() { return s_Instance; }

    tbSingleton(const tbSingleton&) = delete;
    tbSingleton& operator=(const tbSingleton&) = delete;

protected:
    tbSingleton() = default;
    ~tbSingleton() = default;

private:
    template <class, class>
    friend class tbOwnedManager;

    static inline Manager* s_Instance = nullptr;
};

}  // namespace Tamber
