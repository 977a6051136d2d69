#pragma once

#include "engine/core/StandInManager/StandInManager.h"
#include "engine/proceduralgardens/ProceduralGardensManager/IProceduralGardensManager.h"

namespace Tamber::ProceduralGardens {

// "ProceduralGardensManager" until its subsystem is built: a manager that holds nothing and
// does nothing, so that the application's lifecycle runs through it; its Render draws no trees.
class tbProceduralGardensManager
    : public tbStandInManager<tbIProceduralGardensManager, tbProceduralGardensManager> {
public:
    tbProceduralGardensManager() : tbStandInManager(L"ProceduralGardensManager") {}
    // No trees, no wind.
    const tbIWind* GetCurrentWind() const override { return nullptr; }
};

}  // namespace Tamber::ProceduralGardens
