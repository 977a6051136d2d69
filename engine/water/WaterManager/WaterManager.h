#pragma once

#include <string>

#include "engine/core/Process/Process.h"
#include "engine/core/Singleton/Singleton.h"
#include "engine/water/WaterManager/IWaterManager.h"

namespace Tamber::Water {

// "WaterManager" until its subsystem is built: a manager that holds nothing and
// does nothing, so that the application's lifecycle runs through it.
class tbWaterManager : public tbIWaterManager, public tbProcess, public tbSingleton2<tbWaterManager> {
public:
    tbWaterManager() = default;
    ~tbWaterManager() override = default;

    const std::wstring& GetName() const override { return m_Name; }
    int Initialize() override { return 1; }
    int Update() override { return 1; }
    int Render() override { return 1; }
    int Reset() override { return 1; }
    int Shutdown() override;

private:
    std::wstring m_Name = L"WaterManager";
};

}  // namespace Tamber::Water
