#pragma once

#include <string>

#include "engine/core/Process/Process.h"
#include "engine/core/Singleton/Singleton.h"
#include "engine/proceduralgardens/ProceduralGardensManager/IProceduralGardensManager.h"

namespace Tamber::ProceduralGardens {

// "ProceduralGardensManager" until its subsystem is built: a manager that holds nothing and
// does nothing, so that the application's lifecycle runs through it; its Render draws no trees.
class tbProceduralGardensManager : public tbIProceduralGardensManager,
                                   public tbProcess,
                                   public tbSingleton2<tbProceduralGardensManager> {
public:
    tbProceduralGardensManager() = default;
    ~tbProceduralGardensManager() override = default;

    const std::wstring& GetName() const override { return m_Name; }
    int Initialize() override { return 1; }
    int Update() override { return 1; }
    int Render() override { return 1; }
    int Reset() override { return 1; }
    int Shutdown() override;
    // No trees, no wind.
    const tbIWind* GetCurrentWind() const override { return nullptr; }

private:
    std::wstring m_Name = L"ProceduralGardensManager";
};

}  // namespace Tamber::ProceduralGardens
