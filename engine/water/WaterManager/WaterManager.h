#pragma once

#include "engine/core/StandInManager/StandInManager.h"
#include "engine/water/WaterManager/IWaterManager.h"

namespace Tamber::Water {

// "WaterManager" until its subsystem is built: a manager that holds nothing and
// does nothing, so that the application's lifecycle runs through it.
class tbWaterManager : public tbStandInManager<tbIWaterManager, tbWaterManager> {
public:
    static constexpr std::wstring_view kManagerName = L"tbWaterManager";
    tbWaterManager() : tbStandInManager(L"WaterManager") {}
};

}  // namespace Tamber::Water
