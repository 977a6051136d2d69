#pragma once

namespace Tamber {

// The pattern every engine manager follows: one process-wide instance pointer
// per manager class, created on first use by GetInstance and cleared by the
// base's destructor, so that a manager deleted by its own Shutdown is created
// anew by the next GetInstance.
//
// tbSingleton<Manager, Platform> creates the platform class; tbSingleton2<Manager>
// creates the manager class itself. The instance is deleted by the manager's
// Shutdown (never by the singleton), main thread only.
template <class Manager, class Platform = Manager>
class tbSingleton {
public:
    // The instance, created on first use.
    static Manager* GetInstance() {
        if (s_Instance == nullptr) {
            Manager* created = new Platform();
            s_Instance = created;
        }
        return s_Instance;
    }

    // The instance if one exists, null otherwise; never creates.
    static Manager* PeekInstance() { return s_Instance; }

    tbSingleton(const tbSingleton&) = delete;
    tbSingleton& operator=(const tbSingleton&) = delete;

protected:
    tbSingleton() = default;
    ~tbSingleton() { s_Instance = nullptr; }

private:
    static inline Manager* s_Instance = nullptr;
};

template <class Manager>
class tbSingleton2 : public tbSingleton<Manager, Manager> {
protected:
    tbSingleton2() = default;
    ~tbSingleton2() = default;
};

}  // namespace Tamber
