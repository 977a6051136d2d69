#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Process/Process.h"
#include "engine/core/Singleton/Singleton.h"

namespace Tamber {

// A manager whose subsystem is not built yet: it holds nothing and does
// nothing, so that the application's lifecycle runs through it. `Interface`
// is the manager's interface (GetName, Initialize, Update, Render, Reset and
// Shutdown); `Manager` is the concrete class, which names itself in
// `kManagerName`.
template <class Interface, class Manager>
class tbStandInManager : public Interface, public tbProcess, public tbSingleton<Manager> {
public:
    const std::wstring& GetName() const override { return m_Name; }
    int Initialize() override { return 1; }
    int Update() override { return 1; }
    int Render() override { return 1; }
    int Reset() override { return 1; }
    int Shutdown() override { return 1; }

protected:
    explicit tbStandInManager(std::wstring name) : m_Name(std::move(name)) {}
    ~tbStandInManager() override = default;

private:
    std::wstring m_Name;
};

}  // namespace Tamber
