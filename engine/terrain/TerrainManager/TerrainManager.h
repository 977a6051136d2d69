#pragma once

#include <string>

#include "engine/core/Process/Process.h"
#include "engine/core/Singleton/Singleton.h"
#include "engine/terrain/TerrainManager/ITerrainManager.h"

namespace Tamber::Terrain {

// "TerrainManager" until its subsystem is built: a manager that holds nothing and
// does nothing, so that the application's lifecycle runs through it.
class tbTerrainManager : public tbITerrainManager, public tbProcess, public tbSingleton2<tbTerrainManager> {
public:
    tbTerrainManager() = default;
    ~tbTerrainManager() override = default;

    const std::wstring& GetName() const override { return m_Name; }
    int Initialize() override { return 1; }
    int Update() override { return 1; }
    int Render() override { return 1; }
    int Reset() override { return 1; }
    int Shutdown() override;

private:
    std::wstring m_Name = L"TerrainManager";
};

}  // namespace Tamber::Terrain
