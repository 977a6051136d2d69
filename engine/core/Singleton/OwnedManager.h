#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Helpers/FatalError.h"
#include "engine/core/Singleton/Singleton.h"

namespace Tamber {

// Anything a tbManagerOwner holds.
class tbIOwnedManager {
public:
    virtual ~tbIOwnedManager() = default;
};

// One manager of class `Concrete`, registered as `Manager::GetInstance()`
// from its creation to its destruction. Registering a second instance of one
// manager is a fatal error naming it.
template <class Manager, class Concrete = Manager>
class tbOwnedManager final : public tbIOwnedManager {
public:
    template <class... Arguments>
    explicit tbOwnedManager(Arguments&&... arguments)
        : m_Manager(std::make_unique<Concrete>(std::forward<Arguments>(arguments)...)) {
        if (tbSingleton<Manager>::s_Instance != nullptr) {
            ShowFatalError(std::wstring(Manager::kManagerName) + L" registered twice");
        }
        tbSingleton<Manager>::s_Instance = m_Manager.get();
    }
    // Unregisters first: what the manager's destructor releases may ask
    // PeekInstance whether it is still there.
    ~tbOwnedManager() override {
        tbSingleton<Manager>::s_Instance = nullptr;
        m_Manager.reset();
    }
    tbOwnedManager(const tbOwnedManager&) = delete;
    tbOwnedManager& operator=(const tbOwnedManager&) = delete;

    Concrete* Get() const { return m_Manager.get(); }

private:
    std::unique_ptr<Concrete> m_Manager;
};

// Managers created one after another and destroyed in the reverse order.
class tbManagerOwner {
public:
    tbManagerOwner() = default;
    ~tbManagerOwner() { Clear(); }
    tbManagerOwner(const tbManagerOwner&) = delete;
    tbManagerOwner& operator=(const tbManagerOwner&) = delete;

    // Creates and registers a `Concrete` as `Manager::GetInstance()`.
    template <class Manager, class Concrete = Manager, class... Arguments>
    Concrete* Create(Arguments&&... arguments) {
        auto owned =
            std::make_unique<tbOwnedManager<Manager, Concrete>>(std::forward<Arguments>(arguments)...);
        Concrete* manager = owned->Get();
        m_Owned.push_back(std::move(owned));
        return manager;
    }

    // Takes over a manager created elsewhere (a tbOwnedManager).
    void Adopt(std::unique_ptr<tbIOwnedManager> owned) { m_Owned.push_back(std::move(owned)); }

    // Destroys every manager, the last created first.
    void Clear() {
        while (!m_Owned.empty()) {
            m_Owned.pop_back();
        }
    }

private:
    std::vector<std::unique_ptr<tbIOwnedManager>> m_Owned;
};

}  // namespace Tamber
